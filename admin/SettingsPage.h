#pragma once
// One tab (or sub-tab) of the settings window. The window owns its pages and tells each
// when it opens, when the user wants to leave it, when it is entered and when the window
// closes; a page keeps its own datasets and texts.

#include "data/QX_FBConnect.h"
#include "data/VEL_DataModul.h"
#include "ui/VEL_Leer_Form.h"

namespace kestova::admin {

// What every page works with.
struct TSettingsContext {
    data::TQXFBConnect& connection;
    data::TDM& dm;
};

class TSettingsPage : public ui::TVELLeer_Form {
public:
    TSettingsPage(TSettingsContext context, QWidget* parent = nullptr)
        : ui::TVELLeer_Form(parent), context_(context) {}

    // The window was shown: read what the page lists.
    virtual void OpenData() {}
    // The user leaves the page for another tab, or the window closes: pending edits are
    // posted. False keeps the user on the page (the page has said why).
    virtual bool CanLeave() { return true; }
    // The page became the current one: lookups other pages may have changed are re-read.
    virtual void Entered() {}
    // The window closes: the page lets go of its datasets.
    virtual void CloseData() {}

protected:
    TSettingsContext context_;
};

} // namespace kestova::admin
