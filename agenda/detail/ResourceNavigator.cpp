/*
 * Builds a bar of six tool buttons and a range label. Each click is forwarded as actionTriggered
 * carrying its button's action. ShowPage, called by the owner with the current page, enables only
 * the buttons that would change something and writes the shown range. Buttons are kept in an array
 * indexed by their action's numeric value. Their tooltips come from the control's language table
 * and are set again on each language change.
 */
#include "agenda/detail/ResourceNavigator.h"

#include "agenda/SchedulerControl_Lang.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kestova::agenda::detail {

namespace {

// The object name is also the id of the button's hint in the control's language table.
struct ButtonLook {
    NavigatorAction action;
    const char16_t* text;
    const char* objectName;
};

// The function-local static is built on first use. Its order is the order of the buttons in the
// bar.
const std::array<ButtonLook, 6>& looks() {
    static const std::array<ButtonLook, 6> list{{
        {NavigatorAction::First, u"\u00AB", "navFirst"},
        {NavigatorAction::PreviousPage, u"\u2039", "navPreviousPage"},
        {NavigatorAction::NextPage, u"\u203A", "navNextPage"},
        {NavigatorAction::Last, u"\u00BB", "navLast"},
        {NavigatorAction::Fewer, u"\u2212", "navFewer"},
        {NavigatorAction::More, u"+", "navMore"},
    }};
    return list;
}

} // namespace

TResourceNavigator::TResourceNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : looks()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(look.objectName));
        button->setText(QString::fromUtf16(look.text));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the keys of the control page as well
        connect(button, &QToolButton::clicked, this,
                [this, action = look.action] { emit actionTriggered(action); });
        buttons_[static_cast<std::size_t>(look.action)] = button;
        layout->addWidget(button);
    }
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("navRange"));
    layout->addSpacing(6);
    layout->addWidget(range_);
    layout->addStretch(1);
    // This call gives the buttons their tooltips before any language change arrives.
    retranslate();
}

void TResourceNavigator::retranslate() {
    for (const ButtonLook& look : looks()) {
        Button(look.action)
            ->setToolTip(TSchedulerControl_Texts().text(QString::fromLatin1(look.objectName)));
    }
}

void TResourceNavigator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

QToolButton* TResourceNavigator::Button(NavigatorAction action) const {
    return buttons_[static_cast<std::size_t>(action)];
}

void TResourceNavigator::ShowPage(int first, int perPage, int total) {
    // Example: first 4, perPage 4, total 10 gives before true and after true (8 < 10), and the
    // label reads 5–8 / 10. With first 8, after is false and the label reads 9–10 / 10, because
    // last is clamped to total.
    const bool before = first > 0;
    const bool after = first + perPage < total;
    Button(NavigatorAction::First)->setEnabled(before);
    Button(NavigatorAction::PreviousPage)->setEnabled(before);
    Button(NavigatorAction::NextPage)->setEnabled(after);
    Button(NavigatorAction::Last)->setEnabled(after);
    Button(NavigatorAction::Fewer)->setEnabled(perPage > 1);
    // More stays enabled while a page shows fewer calendars than exist.
    Button(NavigatorAction::More)->setEnabled(perPage < total);
    const int last = std::min(total, first + perPage);
    // With no calendars the label is empty rather than reading 1–0 / 0.
    range_->setText(total == 0
                        ? QString()
                        : QStringLiteral("%1\u2013%2 / %3").arg(first + 1).arg(last).arg(total));
}

} // namespace kestova::agenda::detail
