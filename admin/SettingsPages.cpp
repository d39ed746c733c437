#include "admin/SettingsPages.h"

#include "admin/VEL_SchedulerSettings_Lang.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// Stands in for a page that is not part of this build yet: its caption and nothing else.
class TPlaceholderPage : public TSettingsPage {
public:
    TPlaceholderPage(TSettingsContext context, QWidget* parent, QString captionId)
        : TSettingsPage(context, parent), captionId_(std::move(captionId)) {
        caption_ = new QLabel(this);
        caption_->setAlignment(Qt::AlignCenter);
        auto* column = new QVBoxLayout(this);
        column->addWidget(caption_);
    }

protected:
    void retranslate() override {
        caption_->setText(TVELSchedulerSettings_Texts().text(captionId_));
    }

private:
    QString captionId_;
    QLabel* caption_;
};

} // namespace

std::unique_ptr<TSettingsPage> MakeWorkingTimesPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TPlaceholderPage>(context, parent, QStringLiteral("tsArbeitszeiten"));
}

std::unique_ptr<TSettingsPage> MakeTreatmentsPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TPlaceholderPage>(context, parent, QStringLiteral("tsBehandlungen"));
}

std::unique_ptr<TSettingsPage> MakeHolidaysPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TPlaceholderPage>(context, parent, QStringLiteral("tsFeiertage"));
}

} // namespace kestova::admin
