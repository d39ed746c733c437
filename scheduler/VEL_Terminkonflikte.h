#pragma once
// The conflict report: the stored appointments of a period that break the working-time
// rules of their calendars (outside working time, a type not allowed, beyond the
// parallel limit, over a blocking appointment), checked as the editor checks a booking
// before it saves it. An MDI child of the main window; it writes nothing.
//
// The check runs in steps between the window's events, so the progress bar counts the
// bookings, the program stays usable and "Abbrechen" stops the check half-way.

#include "data/QX_FBConnect.h"
#include "scheduling/ConflictCheck.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/VEL_Leer_MDI.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <vector>

namespace kestova::scheduler {

class TVELTerminkonflikte : public ui::TVELLeer_MDI {
    Q_OBJECT
public:
    // Bookings per step: small enough that the window answers between steps.
    static constexpr std::size_t StepSize = 500;

    TVELTerminkonflikte(QMdiArea* area, data::TQXFBConnect& connection,
                        const scheduling::TVELArbeitszeit& workingTimes);
    ~TVELTerminkonflikte() override;

    bool Checking() const { return check_ != nullptr; }
    const std::vector<scheduling::ConflictRow>& Rows() const { return rows_; }

    QLabel* LabPruefzeitraum = nullptr;
    QDateEdit* PrDateVon = nullptr;
    QPushButton* BtnHeuteVon = nullptr;
    QLabel* LabBis = nullptr;
    QDateEdit* PrDateBis = nullptr;
    QPushButton* BtnHeuteBis = nullptr;
    QGroupBox* AW_Objekte = nullptr;
    std::vector<QCheckBox*> calendarItems; // the check list; each holds its id as "tag"
    QPushButton* BtnPruefen = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* BtnClose = nullptr;
    QProgressBar* cxPG = nullptr;
    QTableWidget* GR_Konflikt = nullptr;

    enum Column {
        GR_KonfliktDBSR_GROUP,
        GR_KonfliktDBSR_RESOURCENAME,
        GR_KonfliktDBSC_EVENTSTARTTag,
        GR_KonfliktDBSC_EVENTSTART,
        GR_KonfliktDBSC_EVENTFINISH,
        GR_KonfliktDBSC_EVENTTITLE,
        GR_KonfliktDBSC_EVENTNOTE,
        GR_KonfliktDBLINKED_TO_RESOURCE_ID,
        ColumnCount
    };

public slots:
    void BtnPruefenClick();
    void BtnAbbrechenClick();
    void BtnCloseClick();

protected:
    void retranslate() override;

private:
    void FormCreate();
    void buildPeriod(QBoxLayout& layout);
    void buildCalendarList(QBoxLayout& layout);
    void buildButtons(QBoxLayout& layout);
    void buildGrid(QBoxLayout& layout);
    void readCalendars();
    std::vector<std::int32_t> checkedCalendars() const;
    void nextStep();
    void showProgress(std::size_t checked, std::size_t total);
    void finishCheck();
    void endCheck();
    void fillGrid();
    QString text(const char* id) const;

    data::TQXFBConnect& connection_;
    const scheduling::TVELArbeitszeit& workingTimes_;
    std::unique_ptr<scheduling::TConflictCheck> check_;
    std::vector<scheduling::ConflictRow> rows_;
};

} // namespace kestova::scheduler
