#pragma once
// The look the grids and the scheduler of several windows share, by style name, so a
// window can ask for "cxGridContentOdd" and every list looks the same.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <vector>

namespace kestova::ui::VEL_Styles {

struct Style {
    QString Name;
    std::optional<QColor> Color; // background; none: the view keeps its own
    QString FontFamily;          // empty: the view's font
    int FontPixelSize = 0;       // height of the characters
    bool Bold = false;
    std::optional<QColor> TextColor; // none: the view's text colour

    bool HasFont() const { return !FontFamily.isEmpty(); }
    QFont Font() const;
};

// Which style a grid uses for each part of its rows.
struct StyleSheet {
    QString Name;
    QString Content;
    QString ContentEven;
    QString ContentOdd;
    QString Selection;
    QString GroupByBox;
};

// Fixed stand-ins for the desktop colours the styles were drawn with.
QColor MenuHighlight();
QColor ButtonShadow();

const std::vector<Style>& All();
// nullptr for a name no style has (names are matched exactly).
const Style* Find(const QString& name);

const StyleSheet& Style_TableView();
const StyleSheet& Style_BandedTable();

// A column caption on two lines, broken at the blank nearest its middle, so a narrow
// column of numbers keeps a long caption readable. A caption without a blank stays.
QString TwoLineCaption(const QString& caption);

} // namespace kestova::ui::VEL_Styles
