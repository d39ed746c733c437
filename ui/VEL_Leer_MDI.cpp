#include "ui/VEL_Leer_MDI.h"

#include "ui/SoftAssert.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kestova::ui {

TVELLeer_MDI::TVELLeer_MDI(QMdiArea* area) : TVELLeer_Form() {
    if (!area) {
        return;
    }
    area->addSubWindow(this);
    // Queued, so that the derived window has built its controls before it appears; a
    // child created under an already visible parent would otherwise stay hidden.
    QMetaObject::invokeMethod(this, &TVELLeer_MDI::openMaximised, Qt::QueuedConnection);
}

QMdiSubWindow* TVELLeer_MDI::subWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// Only a window placed in an area gets here; one taken out of it meanwhile stays hidden.
void TVELLeer_MDI::openMaximised() {
    QMdiSubWindow* frame = subWindow();
    if (KESTOVA_SOFT_ASSERT(frame)) {
        frame->showMaximized();
    }
}

} // namespace kestova::ui
