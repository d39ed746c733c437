#pragma once
// The plain form every window of the program derives from: white, Tahoma 13 px, the
// program icon, and texts that follow the language switch.

#include "lang/LangTable.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace kestova::ui {

// The look shared by all base forms, also by the dialog base, which cannot derive from
// TVELLeer_Form because Qt dialogs are a widget class of their own.
void ApplyLeerFormLook(QWidget& form);

// Calls a form's retranslate whenever the language changes, and once before the form is
// first used, so a window created after a switch starts in the active language.
class TLanguageFollower {
public:
    explicit TLanguageFollower(std::function<void()> retranslate);

    void languageChanged();
    // Retranslates only when the form has not yet shown the active language.
    void catchUp();

private:
    std::function<void()> retranslate_;
    std::optional<lang::Language> shownLanguage_;
};

class TVELLeer_Form : public QWidget {
    Q_OBJECT
public:
    explicit TVELLeer_Form(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // Re-reads every text of the window from its language table.
    virtual void retranslate() {}

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TLanguageFollower language_;
};

} // namespace kestova::ui
