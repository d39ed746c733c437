/*
 * Shows errors to the user through the dialog service, titled with the application title.
 * runGuarded and the application's notify both catch everything and pass it to
 * ShowCurrentException. That function rethrows to tell a std::exception from anything else.
 */
#include "ui/ErrorDisplay.h"

#include "data/DialogService.h"
#include "ui/ApplicationTitle.h"
#include "ui/UiTexts.h"

namespace kestova::ui {

namespace {

void showErrorText(const QString& message) {
    data::dialogs().ask(data::DialogRequest{applicationTitle(), ErrorDisplayText(message),
                                            data::DialogIcon::Error, data::DialogButtons::Ok});
}

} // namespace

QString ErrorDisplayText(const QString& message) {
    // Compares UTF-16 units: "Saved" becomes "Saved.", while "Done!" and an empty message stay as
    // they are.
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) {
        return message;
    }
    return message + QLatin1Char('.');
}

void ShowError(const std::exception& error) {
    // Silent aborts end the action without any dialog.
    if (dynamic_cast<const data::SilentAbort*>(&error)) {
        return;
    }
    showErrorText(QString::fromUtf8(error.what()));
}

void ShowCurrentException() {
    try {
        // Rethrowing the exception being handled lets the catch clauses sort it by type.
        throw;
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        showErrorText(UiTexts().text(QStringLiteral("UnknownError")));
    }
}

bool runGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

TKestovaApplication::TKestovaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKestovaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The handler ran and failed; reporting the event as unhandled would only
        // invite the sender to deliver it elsewhere.
        ShowCurrentException();
        return true;
    }
}

} // namespace kestova::ui
