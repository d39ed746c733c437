#include "ui/VEL_Leer_MDI.h"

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

void TVELLeer_MDI::openMaximised() {
    if (QMdiSubWindow* frame = subWindow()) {
        frame->showMaximized();
    }
}

} // namespace kestova::ui
