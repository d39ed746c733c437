#pragma once
// The appointment list: the appointments of a period, of all calendars or of one, to
// look at, print, or pick one by a double click for the scheduler to open. Modal; it
// writes nothing.

#include "data/QX_FBConnect.h"
#include "scheduling/EventList.h"
#include "ui/VEL_Leer_Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace kestova::scheduler {

// The appointment chosen by a double click; eventId 0 when none was.
struct EventListChoice {
    std::int32_t eventId = 0;
    data::NaiveMs eventStart = 0;
    std::int32_t personId = 0;
};

class TVELEventList : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    enum Column {
        DATE,
        SC_EVENTSTART,
        SC_EVENTFINISH,
        PE,
        PATIENT,
        GESCHLECHT,
        GEBURTSDATUM,
        SC_EVENTSUBJECT,
        PH_TREATMENTID,
        STATUS,
        ResourceNames,
        SC_EVENTID, // hidden
        Kalender,   // hidden
        ColumnCount
    };

    explicit TVELEventList(data::TQXFBConnect& connection, QWidget* parent = nullptr);

    const EventListChoice& Result() const { return result_; }
    const std::vector<scheduling::EventListRow>& Rows() const { return rows_; }
    // The title the print-out carries.
    QString PrintTitle() const;
    // An empty date field: the edit's lowest date, shown blank.
    static bool IsEmpty(const QDateEdit& edit);

    QLabel* LabResource = nullptr;
    QComboBox* cxLCBResource = nullptr;
    QLabel* LabStart = nullptr;
    QDateEdit* EditStart = nullptr;
    QLabel* LabFinish = nullptr;
    QDateEdit* EditFinish = nullptr;
    QPushButton* cxButton1 = nullptr;
    QTableWidget* cxGridEventList = nullptr;
    QLabel* LabFooter = nullptr;
    QPushButton* cxBtnPrint = nullptr;
    QPushButton* cxBtnClose = nullptr;

public slots:
    void cxLCBResourcePropertiesEditValueChanged();
    void cxButton1Click();
    void EditStartPropertiesEditValueChanged();
    void EditFinishPropertiesEditValueChanged();
    void cxGridEventListCellDblClick(int row);
    void cxBtnPrintClick();
    void cxBtnCloseClick();
    void RunList();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void buildFilter(QVBoxLayout& layout);
    void buildGrid(QVBoxLayout& layout);
    void fillGrid();
    QStringList cellsOf(const scheduling::EventListRow& row) const;
    void warnIfEmpty(const QDateEdit& edit);
    QString text(const char* id) const;

    data::TQXFBConnect& connection_;
    EventListChoice result_;
    std::vector<scheduling::EventListRow> rows_;
    std::map<std::int32_t, QString> treatments_;
    std::map<int, QString> statuses_;
    bool shown_ = false;
};

} // namespace kestova::scheduler
