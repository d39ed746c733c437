#pragma once
// The base of the program's MDI child windows: the look of TVELLeer_Form, placed in a
// sub-window of the main window's MDI area, visible and maximised without the caller
// having to show it.

#include "ui/VEL_Leer_Form.h"

class QMdiArea;
class QMdiSubWindow;

namespace kestova::ui {

class TVELLeer_MDI : public TVELLeer_Form {
    Q_OBJECT
public:
    // Without an area the window stays a plain widget (for embedding and tests).
    explicit TVELLeer_MDI(QMdiArea* area = nullptr);

    QMdiSubWindow* subWindow() const;

private:
    void openMaximised();
};

} // namespace kestova::ui
