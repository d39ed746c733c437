/*
 * Builds the shared style list once, on the first call to All, and hands out references into it.
 * Find searches the list by exact name and returns a pointer into that static vector, which stays
 * valid for the rest of the run. The two grid style sheets only name styles of this list.
 * TwoLineCaption stands apart and splits a caption at the blank nearest its middle.
 */
#include "ui/VEL_Styles.h"

#include <cstdlib>

namespace kestova::ui::VEL_Styles {

namespace {

constexpr int Normal = 11;

// Arguments left out mean no font family, size 0 (the view's size, see Style::Font), not bold and
// no text colour.
Style style(const char* name, std::optional<QColor> color, const QString& family = {},
            int pixelSize = 0, bool bold = false, std::optional<QColor> text = {}) {
    return {QString::fromLatin1(name), color, family, pixelSize, bold, text};
}

// Find returns the first match, so names must stay unique in this list.
std::vector<Style> makeStyles() {
    const QColor White(255, 255, 255), Black(0, 0, 0), Silver(192, 192, 192);
    const QColor SkyBlue(166, 202, 240), Cream(255, 251, 240), Navy(3, 33, 63);
    const QString Tahoma = QStringLiteral("Tahoma"), Arial = QStringLiteral("Arial");
    const QString SansSerif = QStringLiteral("MS Sans Serif");
    // A style with both a text colour and a font colour shows the text colour.
    return {
        style("WhiteBackground", White, Tahoma, Normal),
        style("cxGridContentOdd", QColor(232, 240, 247), Arial, Normal, false, Black),
        style("cxGridContentEven", White, Arial, Normal, false, Black),
        style("cxGridSelection", {}, Tahoma, Normal, true, Black),
        style("cxGridGroupByBox", Navy, Tahoma, Normal, false, White),
        style("cxGridHeader", QColor(252, 239, 209), SansSerif, Normal),
        style("cxGridGroupBoxEmpty", QColor(236, 237, 240), Tahoma, Normal, false, Silver),
        style("darkBackground", Navy, SansSerif, Normal, false, White),
        style("cxGridPreview", {}, Tahoma, Normal, false, ButtonShadow()),
        style("GridHeaderWhiteBold", White, Arial, Normal, true),
        style("schedulerContentStaff0", QColor(255, 255, 234), SansSerif, Normal),
        style("schedulerContentStaff1", QColor(228, 228, 228), SansSerif, Normal),
        style("schedulerResourceHeader", QColor(238, 238, 238), SansSerif, Normal),
        style("schedulerTimeline", White, Arial, 9),
        style("event", White, SansSerif, Normal),
        style("dateNavigatorHeader", SkyBlue, SansSerif, Normal, false, Black),
        style("dayHeader", SkyBlue, SansSerif, Normal, false, Black),
        style("dateNavigatorContent", QColor(255, 254, 240), SansSerif, Normal),
        style("selection", MenuHighlight(), SansSerif, Normal),
        style("WorkTime", Cream),
        style("NotWorkTime", Silver),
    };
}

// Both grid sheets use WhiteBackground for plain and even rows and cxGridContentOdd for odd rows;
// they differ only in their name.
StyleSheet gridSheet(const char* name) {
    return {QString::fromLatin1(name),         QStringLiteral("WhiteBackground"),
            QStringLiteral("WhiteBackground"), QStringLiteral("cxGridContentOdd"),
            QStringLiteral("cxGridSelection"), QStringLiteral("cxGridGroupByBox")};
}

} // namespace

QFont Style::Font() const {
    QFont font(FontFamily);
    // Size 0 leaves the family's default size.
    if (FontPixelSize > 0) {
        font.setPixelSize(FontPixelSize);
    }
    font.setBold(Bold);
    return font;
}

// The colours of the classic desktop scheme the clinics used.
QColor MenuHighlight() {
    return QColor(51, 153, 255);
}
QColor ButtonShadow() {
    return QColor(160, 160, 160);
}

const std::vector<Style>& All() {
    static const std::vector<Style> styles = makeStyles();
    return styles;
}

const Style* Find(const QString& name) {
    for (const Style& style : All()) {
        if (style.Name == name) {
            return &style;
        }
    }
    return nullptr;
}

const StyleSheet& Style_TableView() {
    static const StyleSheet sheet = gridSheet("Style_TableView");
    return sheet;
}

const StyleSheet& Style_BandedTable() {
    static const StyleSheet sheet = gridSheet("Style_BandedTable");
    return sheet;
}

// Example: "Total hours worked" has 18 characters, so its middle is 9. The blanks at 5 and 11 lie
// 4 and 2 away, so the break goes at 11, giving "Total hours\nworked". On a tie the earlier blank
// wins, since only a strictly nearer one replaces it. An empty caption comes back unchanged.
QString TwoLineCaption(const QString& caption) {
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) {
            best = i;
        }
    }
    if (best < 0) {
        return caption;
    }
    QString broken = caption;
    broken[best] = u'\n';
    return broken;
}

} // namespace kestova::ui::VEL_Styles
