/*
 * Makes hint timing adjustable for the whole process. SetHintTiming stores both values in one
 * file-local record. On its first call only, it also replaces the application style with a proxy
 * over a fresh copy of the current style, and installs an application-wide event filter. The proxy
 * answers the wake-up delay. The filter gives each widget its hint duration just before Qt shows
 * the hint, and shows the hints of item-view cells itself with that duration.
 */
#include "ui/HintTiming.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace kestova::ui {

namespace {

// Both start at -1, which leaves Qt's defaults in force until SetHintTiming is called.
struct Timing {
    int wakeUpDelay = -1;
    int displayTime = -1;
};
Timing timing;

// Qt takes the delay before a hint from the style.
class THintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // A negative delay defers to the base style, so -1 keeps the platform's delay.
        if (hint == SH_ToolTip_WakeUpDelay && timing.wakeUpDelay >= 0) {
            return timing.wakeUpDelay;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Only an item view's own viewport counts. A scroll bar or any other child of a view yields null,
// so its hint takes the ordinary widget path below.
QAbstractItemView* viewOfViewport(QObject* object) {
    auto* viewport = qobject_cast<QWidget*>(object);
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport ? view : nullptr;
}

// A widget shows its own hint for its toolTipDuration; a list or grid shows the hint
// of a cell through its delegate, which knows no duration, so the cell's hint is
// shown here instead.
class THintDuration : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        if (QAbstractItemView* view = viewOfViewport(watched)) {
            // Returning true swallows the event, so the view does not show the cell's hint a
            // second time. When the cell has no hint, false lets normal handling go on.
            return showCellHint(*view, static_cast<QHelpEvent&>(*event));
        }
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && !widget->toolTip().isEmpty()) {
            // The duration is set before the event reaches the widget. The filter returns false,
            // so Qt then shows the hint with that duration.
            widget->setToolTipDuration(timing.displayTime);
        }
        return false;
    }

private:
    static bool showCellHint(QAbstractItemView& view, const QHelpEvent& event) {
        const QModelIndex index = view.indexAt(event.pos());
        const QString hint = index.data(Qt::ToolTipRole).toString();
        if (hint.isEmpty()) {
            return false;
        }
        // Passing the cell's rectangle makes the hint go away once the mouse leaves that cell.
        QToolTip::showText(event.globalPos(), hint, view.viewport(), view.visualRect(index),
                           timing.displayTime);
        return true;
    }
};

void installOnce() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The base style is a new instance made from the current style's name. QProxyStyle takes
    // ownership of its base, and setStyle deletes the application's old style, so the proxy must
    // not wrap the old one.
    QApplication::setStyle(new THintStyle(QStyleFactory::create(QApplication::style()->name())));
    qApp->installEventFilter(new THintDuration(qApp));
}

} // namespace

void SetHintTiming(int wakeUpDelay, int displayTime) {
    // Later calls only change the values, which the proxy and the filter read at each use.
    timing = {wakeUpDelay, displayTime};
    installOnce();
}

} // namespace kestova::ui
