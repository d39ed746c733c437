/*
 * Routes every message box through one replaceable DialogService. dialogs() gives the installed
 * service, or a fallback that prints the text to standard error. ScriptedDialogs installs itself
 * for its lifetime, queues answers and records each request it gets.
 */
#include "data/DialogService.h"

#include <cstdio>

namespace kestova::data {

namespace {

// The Ok set alone answers Ok; every other button set starts with Yes.
DialogAnswer firstButton(DialogButtons buttons) {
    return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Yes;
}

class StandardErrorDialogs : public DialogService {
public:
    DialogAnswer ask(const DialogRequest& request) override {
        // Only the text is printed; the title and icon are dropped.
        std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
        return firstButton(request.buttons);
    }
};

StandardErrorDialogs fallback;
DialogService* current = nullptr;

} // namespace

DialogService& dialogs() {
    return current ? *current : fallback;
}

void setDialogService(DialogService* service) {
    current = service;
}

DialogAnswer showMessage(const QString& text, DialogIcon icon, DialogButtons buttons,
                         const QString& title) {
    return dialogs().ask(DialogRequest{title, text, icon, buttons});
}

void showError(const QString& text) {
    showMessage(text, DialogIcon::Error);
}

// Keeps the raw pointer, which is null when the fallback was in force, and the destructor restores
// exactly that. Nested instances must therefore end in reverse order.
ScriptedDialogs::ScriptedDialogs() : previous_(current) {
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    setDialogService(previous_);
}

void ScriptedDialogs::clear() {
    answers_.clear();
    shown_.clear();
    unanswered_ = 0;
}

// Every request is recorded, answered or not. Scripted answers are taken first in, first out, and
// are not checked against the buttons offered.
DialogAnswer ScriptedDialogs::ask(const DialogRequest& request) {
    shown_.push_back(request);
    if (answers_.empty()) {
        ++unanswered_;
        return firstButton(request.buttons);
    }
    const DialogAnswer next = answers_.front();
    answers_.pop_front();
    return next;
}

} // namespace kestova::data
