/*
 * Serves each dialog request with a QMessageBox built for it. buttonsOf maps the request's button
 * set to button kinds. addButtons creates the buttons with texts looked up through UiTexts at that
 * moment, and marks the first as default and the last as the escape button. answerOf maps the
 * clicked button back to an answer. installMessageBoxDialogs registers one static instance with
 * setDialogService.
 */
#include "ui/MessageBoxDialogs.h"

#include "ui/ApplicationTitle.h"
#include "ui/UiTexts.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace kestova::ui {

using data::DialogAnswer;
using data::DialogButtons;
using data::DialogIcon;
using data::DialogRequest;

namespace {

// role tells Qt where to place the button, answer is what ask returns for it, and textId is the
// key looked up in UiTexts.
struct ButtonKind {
    QMessageBox::ButtonRole role;
    DialogAnswer answer;
    const char* textId;
};

// Own buttons rather than standard ones: a message box resets the texts of standard
// buttons to Qt's translations on every language change.
const ButtonKind okButton{QMessageBox::AcceptRole, DialogAnswer::Ok, "BtnOk"};
const ButtonKind yesButton{QMessageBox::YesRole, DialogAnswer::Yes, "BtnYes"};
const ButtonKind noButton{QMessageBox::NoRole, DialogAnswer::No, "BtnNo"};
// Abort and Cancel share RejectRole and are told apart only by their answer.
const ButtonKind abortButton{QMessageBox::RejectRole, DialogAnswer::Abort, "BtnAbort"};
const ButtonKind cancelButton{QMessageBox::RejectRole, DialogAnswer::Cancel, "BtnCancel"};

// The first button is the default one; the last is what Escape or closing answers,
// so a user who backs out of a box gets the most cautious choice.
std::vector<ButtonKind> buttonsOf(DialogButtons buttons) {
    switch (buttons) {
    case DialogButtons::Ok:
        return {okButton};
    case DialogButtons::YesNo:
        return {yesButton, noButton};
    case DialogButtons::YesAbort:
        return {yesButton, abortButton};
    case DialogButtons::YesNoAbort:
        return {yesButton, noButton, abortButton};
    case DialogButtons::YesNoCancel:
        return {yesButton, noButton, cancelButton};
    }
    // Fallback for a value outside the listed cases. Every branch returns at least one button,
    // which addButtons needs for front and back.
    return {okButton};
}

QMessageBox::Icon boxIconOf(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::None:
        return QMessageBox::NoIcon;
    case DialogIcon::Information:
        return QMessageBox::Information;
    case DialogIcon::Warning:
        return QMessageBox::Warning;
    case DialogIcon::Error:
        return QMessageBox::Critical;
    case DialogIcon::Confirmation:
        return QMessageBox::Question;
    }
    // Any value outside the listed cases gets no icon.
    return QMessageBox::NoIcon;
}

QString titleOf(const DialogRequest& request) {
    // An empty title falls back to the application title.
    return request.title.isEmpty() ? applicationTitle() : request.title;
}

using AnsweringButtons = std::vector<std::pair<QPushButton*, DialogAnswer>>;

AnsweringButtons addButtons(QMessageBox& box, const std::vector<ButtonKind>& kinds) {
    AnsweringButtons added;
    for (const ButtonKind& kind : kinds) {
        // Texts are fetched when the box is built, so a box shows the language active when it
        // opens.
        const QString text = UiTexts().text(QString::fromLatin1(kind.textId));
        added.emplace_back(box.addButton(text, kind.role), kind.answer);
    }
    // front() and back() are the same button when only one is given, so an Ok box answers Ok
    // either way.
    box.setDefaultButton(added.front().first);
    box.setEscapeButton(added.back().first);
    return added;
}

DialogAnswer answerOf(const QMessageBox& box, const AnsweringButtons& buttons) {
    for (const auto& [button, answer] : buttons) {
        // If no listed button matches, for instance when clickedButton is null, the loop ends and
        // the last answer is used, the same as Escape.
        if (button == box.clickedButton()) {
            return answer;
        }
    }
    return buttons.back().second;
}

} // namespace

DialogAnswer MessageBoxDialogs::ask(const DialogRequest& request) {
    // The active window may be null, in which case the box has no parent.
    QMessageBox box(boxIconOf(request.icon), titleOf(request), request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const AnsweringButtons buttons = addButtons(box, buttonsOf(request.buttons));
    // Called before exec, since exec blocks until the box is closed.
    ShowNormalCursor();
    box.exec();
    return answerOf(box, buttons);
}

void installMessageBoxDialogs() {
    // The static instance lives for the rest of the process, so the registered pointer stays
    // valid. Repeated calls register the same instance again.
    static MessageBoxDialogs messageBoxes;
    data::setDialogService(&messageBoxes);
}

} // namespace kestova::ui
