#pragma once
// The bar below the scheduler's content that pages through the calendars: first,
// previous page, next page, last, fewer and more calendars per page, and which
// calendars are shown.

#include "agenda/SchedulerTypes.h"

#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

namespace kestova::agenda::detail {

class TResourceNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TResourceNavigator(QWidget* parent = nullptr);

    QToolButton* Button(NavigatorAction action) const;
    // Enables the buttons that can act and names the shown range.
    void ShowPage(int first, int perPage, int total);

protected:
    void changeEvent(QEvent* event) override;

signals:
    void actionTriggered(kestova::agenda::NavigatorAction action);

private:
    void retranslate();

    std::array<QToolButton*, 6> buttons_{};
    QLabel* range_ = nullptr;
};

} // namespace kestova::agenda::detail
