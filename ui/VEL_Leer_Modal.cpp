#include "ui/VEL_Leer_Modal.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QShowEvent>

namespace kestova::ui {

namespace {

constexpr Qt::WindowFlags captionWithCloseOnly = Qt::Dialog | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowCloseButtonHint;

// The program has one main window; dialogs are centred on it whoever opened them.
QWidget* mainWindow() {
    QWidget* hiddenCandidate = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(widget)) {
            continue;
        }
        if (widget->isVisible()) {
            return widget;
        }
        hiddenCandidate = widget;
    }
    return hiddenCandidate;
}

} // namespace

TVELLeer_Modal::TVELLeer_Modal(QWidget* parent)
    : QDialog(parent, captionWithCloseOnly), language_([this] { retranslate(); }) {
    ApplyLeerFormLook(*this);
    setModal(true);
    // Queued: the derived dialog's retranslate exists only once its constructor is done.
    QMetaObject::invokeMethod(
        this, [this] { language_.catchUp(); }, Qt::QueuedConnection);
}

void TVELLeer_Modal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        language_.languageChanged();
    }
    QDialog::changeEvent(event);
}

void TVELLeer_Modal::showEvent(QShowEvent* event) {
    language_.catchUp();
    // A position the caller chose explicitly wins over the centring. QDialog centres on
    // the owner (or the screen) in its own show handler, so ours must come after it.
    const bool placedByCaller = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(event);
    if (!placedByCaller && !event->spontaneous()) {
        centreOnMainWindow();
        setAttribute(Qt::WA_Moved, false);
    }
}

void TVELLeer_Modal::centreOnMainWindow() {
    const QWidget* main = mainWindow();
    if (!main || !main->isVisible()) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    move(frame.topLeft());
}

} // namespace kestova::ui
