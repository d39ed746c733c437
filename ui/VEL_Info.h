#pragma once
// The "about" window: the product logo and text, today's date, a list of facts about the
// program, the workstation and the database, and buttons for the user guide and closing.

#include "data/hDosWin.h"
#include "lang/LangTable.h"
#include "ui/VEL_Leer_Modal.h"

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestova::ui {

class TInfoFactList;

// What the window needs from the database; the caller reads it (the main window from the
// shared data module) so the window does not depend on how the data module is built.
struct TVELInfoFacts {
    QString HelpPath;     // HILFEPFAD of ZO$SYSTEMINFO: a file in the user guide's folder
    QString CentreName;   // ZENTRUM_NAME of ZO$SYSTEMINFO
    QString ServerName;   // the server the connection talks to, as the INI names it
    QString DatabaseName; // the database alias or path of the connection
};

class TVELInfo : public TVELLeer_Modal {
    Q_OBJECT
public:
    using SystemInfoSource = std::function<data::SystemInfo()>;

    explicit TVELInfo(TVELInfoFacts facts, QWidget* parent = nullptr,
                      SystemInfoSource systemInfo = data::CollectSystemInfo);

    // The caller picks the logo of its language; Czech keeps the default, English one.
    void ShowLogo(lang::Language language);

    QLabel* Image_Logo;
    QPlainTextEdit* Memo_Product;
    QLabel* Lab_Date;
    TInfoFactList* LV_Info;
    QPushButton* BtnHandbuch;
    QPushButton* BtnClose;

    void FillInfoList();
    void BtnHandbuchClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void FormShow();
    void showDate();
    void showGuideButton();
    void showRows();

    TVELInfoFacts facts_;
    SystemInfoSource systemInfo_;
    std::optional<data::SystemInfo> collected_;
};

// Qt's date-time format for a format of the window's language table, which writes
// minutes as "nn" and months as "mm".
QString QtDateTimeFormat(const QString& tableFormat);

} // namespace kestova::ui
