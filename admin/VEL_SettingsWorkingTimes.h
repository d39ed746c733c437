#pragma once
// The settings page "Arbeitszeiten": the working-time models of each calendar (the general
// working times first) with their allowed appointment types and parallel limits, and the
// names of the appointment types.

#include "admin/SettingsPage.h"
#include "admin/WorkingTimeRules.h"

#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace kestova::ui {
class TBandedHeader;
}

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
} // namespace detail

class TVELSettingsWorkingTimes : public TSettingsPage {
    Q_OBJECT
public:
    TVELSettingsWorkingTimes(TSettingsContext context, QWidget* parent = nullptr);

    void OpenData() override;
    bool CanLeave() override;
    void Entered() override;
    void CloseData() override;

    // The calendars, the general working times (id 0) first.
    data::TQXFBDataSet dtKalender;
    // The models of the calendar dtKalender stands on.
    data::TQXFBDataSet dtArbeitszeit;
    data::TQXFBDataSet dtTerminarten;

    QLabel* lbl_Hinweis;
    QLabel* cxLabelArbeitszeiten;
    QLabel* lbl_Kalender;
    detail::TSettingsGrid* GR_Kalender;
    detail::TSettingsGrid* GR_Terminarten;
    detail::TSettingsGrid* GR_Arbeitszeiten;
    QPushButton* BtnNeuesModell;
    QPushButton* BtnModellLoeschen;

    // The entries of the TERMINARTEN choice, as last rebuilt.
    const QList<TypeChoice>& TypeChoices() const { return typeChoices_; }
    // The models grid's columns: TERMINARTEN, MAXTERMINE, then start and finish of each of
    // the ten kinds of day.
    static QStringList ModelColumns();

    void BtnNeuesModellClick();
    void BtnModellLoeschenClick();

protected:
    void retranslate() override;

private:
    void setUpDataSets();
    void createWidgets();
    void layOutWidgets();
    void connectWidgets();
    void setUpModelsGrid();
    void RebuildTypeChoices();
    void saveModelTimes(data::TDataSet& dataSet);
    void showCalendarName();

    QList<TypeChoice> typeChoices_;
    QSortFilterProxyModel* typesByNumber_ = nullptr;
    ui::TBandedHeader* modelsHeader_ = nullptr;
};

} // namespace kestova::admin
