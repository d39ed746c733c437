#pragma once
// The settings page "Feiertage": the clinic's holidays, on which the working-time models
// use their holiday times, entered by hand or imported from a ";"-separated file.

#include "admin/HolidayImport.h"
#include "admin/SettingsPage.h"

#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <functional>

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
} // namespace detail

class TVELSettingsHolidays : public TSettingsPage {
    Q_OBJECT
public:
    TVELSettingsHolidays(TSettingsContext context, QWidget* parent = nullptr);

    void OpenData() override;
    bool CanLeave() override;
    void CloseData() override;

    QLabel* lbl_Hinweis;
    detail::TSettingsGrid* GR_Feiertage;
    QPushButton* BtnNeuerFeiertag;
    QPushButton* BtnFeiertagLoeschen;
    QPushButton* BtnImportieren;

    // The file the import reads; the standard open-file dialog unless a test answers.
    std::function<QString()> ChooseImportFile;

    void BtnNeuerFeiertagClick();
    void BtnFeiertagLoeschenClick();
    void BtnImportierenClick();
    // Imports the file: all its new holidays, or none when any line is wrong.
    void ImportHolidays(const QString& fileName);

    // The page of the legal holidays the note links to.
    static QString HolidayListAddress();

protected:
    void retranslate() override;

private:
    data::TQXFBDataSet& holidays() const { return context_.dm.FDS_Feiertage; }
    void layOutWidgets();
    void connectWidgets();
    QString askForFile();
    QSet<QDate> storedDates() const;
    void insertHolidays(const std::vector<NewHoliday>& newHolidays);

    QSortFilterProxyModel* byDate_ = nullptr;
};

} // namespace kestova::admin
