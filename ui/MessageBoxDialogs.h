#pragma once
// The dialog service of the running program: every request becomes a modal QMessageBox
// over the active window, with button texts in the active language.

#include "data/DialogService.h"

namespace kestova::ui {

class MessageBoxDialogs : public data::DialogService {
public:
    data::DialogAnswer ask(const data::DialogRequest& request) override;
};

// Makes message boxes the program's dialog service for the rest of the process.
void installMessageBoxDialogs();

} // namespace kestova::ui
