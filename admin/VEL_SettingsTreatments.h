#pragma once
// The settings page "Behandlungen": the treatments appointments are booked for, with
// duration, colour, appointment type and DICOM modality, and for each treatment the
// calendars booked with it, each with its offset and duration in minutes.

#include "admin/SettingsPage.h"
#include "admin/TreatmentRules.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
class TChoiceDelegate;
} // namespace detail

class TVELSettingsTreatments : public TSettingsPage {
    Q_OBJECT
public:
    TVELSettingsTreatments(TSettingsContext context, QWidget* parent = nullptr);
    ~TVELSettingsTreatments() override;

    void OpenData() override;
    bool CanLeave() override;
    void Entered() override;
    void CloseData() override;

    data::TQXFBDataSet dtTreatments;
    // The calendars of the treatment dtTreatments stands on.
    data::TQXFBDataSet dtTreatmentResources;

    QLabel* lbl_Hinweis;
    detail::TSettingsGrid* GR_Behandlungen;
    detail::TSettingsGrid* GR_BehandlungKalender;
    QPushButton* BtnNeueBehandlung;
    QPushButton* BtnBehandlungLoeschen;
    QPushButton* BtnKalenderHinzufuegen;
    QPushButton* BtnKalenderLoeschen;

    // The colours offered, as last prepared on entering the page.
    const QList<ColourChoice>& ColourChoices() const { return colourChoices_; }
    bool UsesUserColours() const { return userColours_; }
    // What the colour cell shows for a stored value (NULL included).
    QString ColourText(const QVariant& value) const;

    // The treatments grid's columns, and the calendar grid's.
    enum TreatmentColumn { colTitle, colDicom, colType, colDuration, colNote, colColour };
    enum CalendarColumn { colCalendar, colGroup, colBeginn, colDauer };

    void BtnNeueBehandlungClick();
    void BtnBehandlungLoeschenClick();
    void BtnKalenderHinzufuegenClick();
    void BtnKalenderLoeschenClick();
    // Leaving the calendar grid on a row without calendar: says so and returns false.
    bool CalendarRowComplete();

protected:
    void retranslate() override;

private:
    void setUpDataSets();
    void setUpTreatmentsGrid();
    void setUpCalendarGrid();
    void layOutWidgets();
    void connectWidgets();
    void loadCalendarChoice();
    void loadTypeChoice();
    void loadDicomChoice();
    void prepareColourChoice();
    void updateButtons();
    void newTreatment(data::TDataSet& dataSet);
    void beforeTreatmentPost(data::TDataSet& dataSet);
    void newTreatmentCalendar(data::TDataSet& dataSet);
    void focusLeftCalendarGrid(QWidget* old, QWidget* now);

    QString rememberedName_;
    bool userColours_ = false;
    QList<ColourChoice> colourChoices_;
    detail::TChoiceDelegate* dicomDelegate_ = nullptr;
    detail::TChoiceDelegate* typeDelegate_ = nullptr;
    detail::TChoiceDelegate* colourDelegate_ = nullptr;
    detail::TChoiceDelegate* calendarDelegate_ = nullptr;
    detail::TChoiceDelegate* groupDelegate_ = nullptr;
};

} // namespace kestova::admin
