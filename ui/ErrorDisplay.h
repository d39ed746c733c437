#pragma once
// The general error display: an error that no handler catches ends only the event
// handler it arose in; the user sees its text and the program keeps running.

#include "data/DbError.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace kestova::ui {

// Ends the current action without telling the user, for code that has already said
// everything (or chose to say nothing) and only needs to unwind.
class EAbort : public data::SilentAbort {
public:
    EAbort() : SilentAbort("Operation aborted") {}
};

// The message as the error display shows it: a "." is appended when the last character
// sorts after "." (letters and digits do; ".", "!" and a blank do not).
QString ErrorDisplayText(const QString& message);

// Shows the error through the dialog service (error icon, OK, application title);
// a silent abort (EAbort, the end after a lost connection) shows nothing.
void ShowError(const std::exception& error);

// Shows the exception being handled; only valid inside a catch block.
void ShowCurrentException();

// Runs the action and shows any exception that escapes it. For code that no event
// handler encloses. Returns whether the action completed.
bool runGuarded(const std::function<void()>& action);

// Catches every exception that escapes an event handler, slot or queued call and
// shows it, so one failing handler never ends the program.
class TKestovaApplication : public QApplication {
    Q_OBJECT
public:
    TKestovaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kestova::ui
