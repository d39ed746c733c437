#pragma once
// The maintenance window of the day information: every note in a grid, edited in place.
// "OK" stores the new and changed notes; "Abbrechen" drops them.

#include "data/QX_FBConnect.h"
#include "scheduling/DayInfo.h"
#include "ui/VEL_Leer_Modal.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <set>

namespace kestova::scheduler {

class TVELDayinfo : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    enum Column { ColDate, ColText };

    TVELDayinfo(data::TQXFBConnect& connection, QWidget* parent = nullptr);

    QTableWidget* cxGrid = nullptr;
    QLabel* LabNoData = nullptr;
    QPushButton* cxBtnSaveEvtRequest = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* sBitBtn1 = nullptr;
    QPushButton* sBitBtn2 = nullptr;

public slots:
    void cxBtnSaveEvtRequestClick();
    void cxButton1Click();
    void sBitBtn1Click();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void readNotes();
    void updateDeleteButton();
    scheduling::DayNote noteOfRow(int row) const;
    void setRow(int row, const scheduling::DayNote& note);
    void rowChanged(QTableWidgetItem* item);
    QString text(const char* id) const;

    data::TQXFBConnect& connection_;
    std::set<int> changedRows_; // rows edited or inserted since the last read
    bool filling_ = false;
};

} // namespace kestova::scheduler
