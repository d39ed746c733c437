#pragma once
// The one way the program talks to the user in message boxes. Windows install the
// message-box implementation; tests install ScriptedDialogs and answer in advance.

#include <QList>
#include <QString>
#include <deque>

namespace kestova::data {

enum class DialogIcon { None, Information, Warning, Error, Confirmation };
enum class DialogButtons { Ok, YesNo, YesAbort, YesNoAbort, YesNoCancel };
enum class DialogAnswer { Ok, Yes, No, Abort, Cancel };

struct DialogRequest {
    QString title; // empty: the application title
    QString text;
    DialogIcon icon = DialogIcon::None;
    DialogButtons buttons = DialogButtons::Ok;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogAnswer ask(const DialogRequest& request) = 0;
};

// The service in force. Without an installed one, messages go to standard error and
// the answer is the first button (Ok or Yes).
DialogService& dialogs();
// Installs a service (not owned); nullptr returns to the standard-error fallback.
void setDialogService(DialogService* service);

// Shorthands for the common cases.
DialogAnswer showMessage(const QString& text, DialogIcon icon = DialogIcon::None,
                         DialogButtons buttons = DialogButtons::Ok, const QString& title = {});
void showError(const QString& text);

// Answers from a script and records what was shown. Installs itself for its lifetime.
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answer(DialogAnswer next) { answers_.push_back(next); }
    const QList<DialogRequest>& shown() const { return shown_; }
    // Requests that found no scripted answer (they got the first button).
    int unanswered() const { return unanswered_; }
    void clear();

    DialogAnswer ask(const DialogRequest& request) override;

private:
    DialogService* previous_;
    std::deque<DialogAnswer> answers_;
    QList<DialogRequest> shown_;
    int unanswered_ = 0;
};

} // namespace kestova::data
