// The shared look of grids and the scheduler: every style a window names exists and
// carries its colours and fonts.

#include "ui/VEL_Styles.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace kestova::ui;

namespace {

TEST(StylesTest, EveryStyleTheWindowsNameExists) {
    // Each name below must resolve to a style, and the name is printed with any failure.
    for (const char* name : {"WhiteBackground",
                             "cxGridContentOdd",
                             "cxGridContentEven",
                             "cxGridSelection",
                             "cxGridGroupByBox",
                             "cxGridHeader",
                             "cxGridGroupBoxEmpty",
                             "darkBackground",
                             "cxGridPreview",
                             "GridHeaderWhiteBold",
                             "schedulerContentStaff0",
                             "schedulerContentStaff1",
                             "schedulerResourceHeader",
                             "schedulerTimeline",
                             "event",
                             "dateNavigatorHeader",
                             "dayHeader",
                             "dateNavigatorContent",
                             "selection",
                             "WorkTime",
                             "NotWorkTime"}) {
        EXPECT_NE(VEL_Styles::Find(name), nullptr) << name;
    }
    // Lookup is case-sensitive: the lower-case spelling of an existing name finds nothing.
    EXPECT_EQ(VEL_Styles::Find("cxgridcontentodd"), nullptr);
    // Every part named by a grid style sheet, for both the table and the banded table, must itself
    // be a known style.
    for (const VEL_Styles::StyleSheet* sheet :
         {&VEL_Styles::Style_TableView(), &VEL_Styles::Style_BandedTable()}) {
        for (const QString& part : {sheet->Content, sheet->ContentEven, sheet->ContentOdd,
                                    sheet->Selection, sheet->GroupByBox}) {
            EXPECT_NE(VEL_Styles::Find(part), nullptr) << part.toStdString();
        }
    }
}

TEST(StylesTest, StylesCarryTheirColoursAndFonts) {
    using VEL_Styles::Find;
    const VEL_Styles::Style& odd = *Find("cxGridContentOdd");
    EXPECT_EQ(odd.Color, QColor(232, 240, 247));
    EXPECT_EQ(odd.FontFamily, "Arial");
    EXPECT_EQ(odd.FontPixelSize, 11);
    EXPECT_EQ(odd.TextColor, QColor(0, 0, 0));
    const VEL_Styles::Style& selection = *Find("cxGridSelection");
    // The selection style sets no background colour of its own, only bold text.
    EXPECT_FALSE(selection.Color.has_value());
    EXPECT_TRUE(selection.Bold);
    EXPECT_EQ(Find("schedulerTimeline")->FontPixelSize, 9);
    EXPECT_EQ(Find("dayHeader")->TextColor, QColor(0, 0, 0)); // the text colour wins
    EXPECT_EQ(Find("darkBackground")->TextColor, QColor(255, 255, 255));
    // These colours are compared with what the helpers return rather than with fixed values.
    EXPECT_EQ(Find("cxGridPreview")->TextColor, VEL_Styles::ButtonShadow());
    EXPECT_EQ(Find("selection")->Color, VEL_Styles::MenuHighlight());
    // WorkTime carries no font settings, and the two time styles must differ in background.
    EXPECT_FALSE(Find("WorkTime")->HasFont());
    EXPECT_NE(Find("WorkTime")->Color, Find("NotWorkTime")->Color);
}

TEST(StylesTest, TwoLineCaptionBreaksAtTheBlankNearestTheMiddle) {
    // The break goes at the blank closest to the middle. "Dauer in Minuten" has 16 characters and
    // blanks at 5 and 8, so it breaks at 8. The 35-character second caption has blanks at 6, 9, 17
    // and 22, so it breaks at 17. A caption without a blank, and the empty one, come back
    // unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Dauer in Minuten", "Dauer in\nMinuten"},
        {"Beginn in Minuten nach Terminbeginn", "Beginn in Minuten\nnach Terminbeginn"},
        {"Trvání", "Trvání"},
        {"", ""},
    };
    for (const auto& [caption, expected] : cases) {
        EXPECT_EQ(VEL_Styles::TwoLineCaption(caption), expected) << caption.toStdString();
    }
}

} // namespace
