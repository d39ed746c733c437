// Base forms, inset panels, the decorated caption panel and its picture store.

#include "lang/LangTable.h"
#include "tests/support/GuiWaits.h"
#include "ui/GridColumns.h"
#include "ui/QX_AdvPanel.h"
#include "ui/QX_Panel.h"
#include "ui/VEL_Leer_Form.h"
#include "ui/VEL_Leer_MDI.h"
#include "ui/VEL_Leer_Modal.h"
#include "ui/ZOR_Images.h"
#include "ui/ZOR_Panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

using kestova::lang::LangDispatcher;
using kestova::lang::Language;
using kestova::test::EventTimeout;
using kestova::ui::TAlign;
using kestova::ui::TZORPiece;

// Registering these enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH in the table-driven tests below.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(TZORPiece)

namespace {

// The table is a function-local static, so it is built on the first call and shared by every
// GreetingWindow. The tests expect text("Hello") to give "Good day" in English, "Guten Tag" in
// German, and the Russian and Czech entries in those languages.
const kestova::lang::TLangTable& greetingTable() {
    static const kestova::lang::TLangTable table(
        "Greeting", {{"Hello", "Guten Tag", "Good day", "Добрый день", "Dobrý den"}});
    return table;
}

// Each kind of base form, with a label that its retranslate fills from its own table.
template <class Base> class GreetingWindow : public Base {
public:
    using Base::Base;
    // The label is created with the window as its parent, so it is deleted with the window. The
    // raw pointer in FormUnderTest is therefore only usable while the form is alive.
    QLabel* greeting = new QLabel(this);
    // Counts every call of retranslate. formCreatedLaterStartsInActiveLanguage expects exactly 1
    // after the form is shown and one event turn has run.
    int retranslations = 0;

protected:
    // Overrides the base form's hook. The tests expect this hook to run whenever the active
    // language changes, which is how the label follows the switch.
    void retranslate() override {
        ++retranslations;
        greeting->setText(greetingTable().text(QStringLiteral("Hello")));
    }
};

// The form is held as a plain QWidget owner, so one test body can handle all three base kinds. The
// counter closure captures the raw window pointer and may only be called while `form` still owns
// the window.
struct FormUnderTest {
    std::unique_ptr<QWidget> form;
    QLabel* greeting;
    std::function<int()> retranslations;
};
using FormFactory = std::function<FormUnderTest()>;

// The window has no parent, so the unique_ptr is its only owner. The lambda reads the window's
// counter through the captured pointer, not through a copy.
template <class Base> FormUnderTest makeForm() {
    auto* window = new GreetingWindow<Base>();
    return {std::unique_ptr<QWidget>(window), window->greeting,
            [window] { return window->retranslations; }};
}

// Shared data function for three tests: each row's factory builds one kind of base form, so the
// same checks run against the plain, modal and MDI form.
void addFormKinds() {
    QTest::addColumn<FormFactory>("factory");
    QTest::newRow("form") << FormFactory(makeForm<kestova::ui::TVELLeer_Form>);
    QTest::newRow("modal") << FormFactory(makeForm<kestova::ui::TVELLeer_Modal>);
    QTest::newRow("mdi") << FormFactory(makeForm<kestova::ui::TVELLeer_MDI>);
}

// Sets the process-wide active language on the dispatcher singleton. init sets it back to English
// before every test, so no test inherits a previous test's language.
void switchLanguage(Language language) {
    LangDispatcher::instance().setActiveLanguage(language);
}

// Composites the picture over an opaque colour. Its transparent pixels then show the background,
// as on a panel painted on white, and compare equal to a grab of that panel.
QImage overColour(const QImage& picture, const QColor& background) {
    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(background);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

// Stretching may shift a channel by a step where neighbouring pixels differ.
bool nearlyEqual(const QImage& actual, const QImage& expected) {
    // Images of different sizes fail at once.
    if (actual.size() != expected.size()) {
        return false;
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QColor a = actual.pixelColor(x, y);
            const QColor e = expected.pixelColor(x, y);
            // Only red, green and blue are compared, each with a tolerance of 2. For example, 200
            // against 202 passes, while 199 against 202 fails; alpha is ignored.
            if (qAbs(a.red() - e.red()) > 2 || qAbs(a.green() - e.green()) > 2 ||
                qAbs(a.blue() - e.blue()) > 2) {
                return false;
            }
        }
    }
    return true;
}

// Converted to the same format as overColour produces, so QCOMPARE on the images compares like
// with like.
QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Needed so addColumn<FormFactory> and QFETCH(FormFactory, ...) can store and return the factory.
Q_DECLARE_METATYPE(FormFactory)

class BaseFormsTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before every test function and every data row, so each starts in English.
    void init() { switchLanguage(Language::English); }

    // First, because the user name is process-wide: nobody has logged in yet.
    void userNameIsEmptyBeforeLogin() { QCOMPARE(kestova::ui::ZORImages().UserName(), QString()); }

    // The rows check that the name is stored exactly as given: surrounding blanks and case are
    // kept, Cyrillic is kept, and an empty name is accepted again. The last row leaves the
    // process-wide name empty.
    void currentUserIsKeptUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "empfang";
        QTest::newRow("case and blanks kept") << " Dr. Müller ";
        QTest::newRow("cyrillic") << QString::fromUtf8("Иванова");
        QTest::newRow("back to empty") << QString();
    }
    void currentUserIsKeptUnchanged() {
        QFETCH(QString, name);
        kestova::ui::ZORImages().SetCurrentUser(name);
        QCOMPARE(kestova::ui::ZORImages().UserName(), name);
        // ZORImages() and TZORImages::instance() must be the same object, so a name set through
        // one is read through the other.
        QCOMPARE(&kestova::ui::ZORImages(), &kestova::ui::TZORImages::instance());
    }

    void formsShareTheLook_data() { addFormKinds(); }
    // Each base form must fill its own white background and use Tahoma at 13 pixels, which its
    // child label inherits. Its window icon must be non-empty and still render at 32 by 32.
    void formsShareTheLook() {
        QFETCH(FormFactory, factory);
        const FormUnderTest under = factory();
        QCOMPARE(under.form->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(under.form->autoFillBackground());
        QCOMPARE(under.form->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(under.form->font().pixelSize(), 13);
        QCOMPARE(under.greeting->font().pixelSize(), 13);
        QVERIFY(!under.form->windowIcon().isNull());
        QVERIFY(!under.form->windowIcon().pixmap(32, 32).toImage().isNull());
    }

    void formsFollowTheLanguageSwitch_data() { addFormKinds(); }
    void formsFollowTheLanguageSwitch() {
        QFETCH(FormFactory, factory);
        const FormUnderTest under = factory();
        // QTRY polls and processes events until the timeout, so a translation delivered by a
        // queued event still passes. The first comparison checks the English set in init.
        QTRY_COMPARE_WITH_TIMEOUT(under.greeting->text(), QStringLiteral("Good day"), EventTimeout);
        switchLanguage(Language::German);
        QTRY_COMPARE_WITH_TIMEOUT(under.greeting->text(), QStringLiteral("Guten Tag"),
                                  EventTimeout);
        switchLanguage(Language::Russian);
        QTRY_COMPARE_WITH_TIMEOUT(under.greeting->text(), QString::fromUtf8("Добрый день"),
                                  EventTimeout);
        switchLanguage(Language::Czech);
        QTRY_COMPARE_WITH_TIMEOUT(under.greeting->text(), QString::fromUtf8("Dobrý den"),
                                  EventTimeout);
    }

    void formCreatedLaterStartsInActiveLanguage_data() { addFormKinds(); }
    void formCreatedLaterStartsInActiveLanguage() {
        QFETCH(FormFactory, factory);
        // Processing events after the switch delivers any pending language notification before the
        // form exists. The later count of 1 can then only come from the form's own start.
        switchLanguage(Language::German);
        QCoreApplication::processEvents();
        const FormUnderTest under = factory();
        under.form->show();
        // The text must already be German with no event turn, so a new form takes the active
        // language while it is built or shown.
        QCOMPARE(under.greeting->text(), QStringLiteral("Guten Tag")); // before any event turn
        QCoreApplication::processEvents();
        // After an event turn the count is still 1, so nothing translates the new form a second
        // time.
        QCOMPARE(under.retranslations(), 1);
    }

    // A modal base form shows only the system menu and close button in its caption: no minimise,
    // maximise or help button. It must also be modal by default.
    void modalCaptionHasOnlyTheCloseButton() {
        kestova::ui::TVELLeer_Modal dialog;
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(dialog.isModal());
    }

    void modalIsCentredOnTheMainWindow_data() {
        QTest::addColumn<bool>("ownedByMainWindow");
        QTest::newRow("owned by the main window") << true;
        QTest::newRow("without owner") << false;
    }
    void modalIsCentredOnTheMainWindow() {
        QFETCH(bool, ownedByMainWindow);
        QMainWindow main;
        // Both rows expect the dialog frame's centre to lie within 2 pixels (Manhattan distance)
        // of the main window frame's centre, so a dialog without an owner also centres on the main
        // window. An offset of 1,1 passes; 2,1 fails.
        main.setGeometry(140, 90, 800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, EventTimeout));
        kestova::ui::TVELLeer_Modal dialog(ownedByMainWindow ? &main : nullptr);
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, EventTimeout));
        const QPoint offset = dialog.frameGeometry().center() - main.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }

    void mdiFormOpensMaximisedWithoutBeingShown() {
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        // The form is never shown by the test. It must register itself as a subwindow of the area
        // given as parent and become visible and maximised on its own, possibly after an event
        // turn, hence QTRY.
        auto* form = new kestova::ui::TVELLeer_MDI(area);
        QCOMPARE(form->subWindow()->mdiArea(), area);
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), EventTimeout);
        QVERIFY(form->subWindow()->isMaximized());
        // Exactly one subwindow: the form must not be added to the area twice.
        QCOMPARE(area->subWindowList().size(), 1);
    }

    // A window opened while another fills the area is the one on top and active.
    void aSecondMdiFormComesToTheFront() {
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, EventTimeout));
        auto* first = new kestova::ui::TVELLeer_MDI(area);
        QTRY_VERIFY_WITH_TIMEOUT(first->isVisible(), EventTimeout);
        auto* second = new kestova::ui::TVELLeer_MDI(area);
        QTRY_VERIFY_WITH_TIMEOUT(second->isVisible(), EventTimeout);
        // Activation of the newer subwindow may follow on an event, so it is polled.
        QTRY_COMPARE_WITH_TIMEOUT(area->activeSubWindow(), second->subWindow(), EventTimeout);
        QVERIFY(second->subWindow()->isMaximized());
        QCOMPARE(area->childAt(area->rect().center()) == nullptr, false);
        // The widget found at the viewport's centre must be the second subwindow or lie inside it.
        // This proves the second window is drawn on top, not just marked active.
        QWidget* onTop = area->viewport()->childAt(area->viewport()->rect().center());
        QVERIFY(onTop == second->subWindow() || second->subWindow()->isAncestorOf(onTop));
    }

    // Captions too wide for their columns widen them, also after the captions change;
    // a column already wide enough keeps its width.
    void columnsWidenToTheirCaptions() {
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"Nr", "Breit genug"});
        QTableView view;
        view.setModel(&model);
        view.setColumnWidth(0, 10);
        view.setColumnWidth(1, 400);
        // Applied once. Column 0, set to 10 pixels, must grow wider than the text "Nr", while
        // column 1 at 400 pixels is already wide enough and must stay at 400.
        kestova::ui::KeepCaptionsReadable(view);
        const QFontMetrics metrics(view.horizontalHeader()->font());
        QVERIFY(view.columnWidth(0) > metrics.horizontalAdvance("Nr"));
        QCOMPARE(view.columnWidth(1), 400);
        // New captions arrive without a second call, so KeepCaptionsReadable must keep watching
        // the header. Column 0 must widen again, and column 1, now captioned "x", is not shrunk
        // below its 400 pixels.
        model.setHorizontalHeaderLabels({"Beginn in Minuten nach Terminbeginn", "x"});
        QTRY_VERIFY_WITH_TIMEOUT(
            view.columnWidth(0) > metrics.horizontalAdvance("Beginn in Minuten nach Terminbeginn"),
            EventTimeout);
        QCOMPARE(view.columnWidth(1), 400);
    }

    void panelPlacesClientChildInsideBorders_data() {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QMargins>("borders"); // left, top, right, bottom
        QTest::addColumn<QRect>("expected");
        // A client child fills the 300 by 200 panel minus its borders. With all four borders the
        // width is 300-10-7=283 and the height 200-26-5=169. Negative borders push it outside: for
        // example x is -4 and the width 300+4+2=306.
        QTest::newRow("none") << false << QMargins(0, 0, 0, 0) << QRect(0, 0, 300, 200);
        QTest::newRow("top 26 left 10")
            << false << QMargins(10, 26, 0, 0) << QRect(10, 26, 290, 174);
        QTest::newRow("all four") << false << QMargins(10, 26, 7, 5) << QRect(10, 26, 283, 169);
        QTest::newRow("negative reach beyond")
            << false << QMargins(-4, -3, -2, -1) << QRect(-4, -3, 306, 204);
        QTest::newRow("advanced panel")
            << true << QMargins(10, 26, 7, 5) << QRect(10, 26, 283, 169);
    }
    void panelPlacesClientChildInsideBorders() {
        QFETCH(bool, advanced);
        QFETCH(QMargins, borders);
        QFETCH(QRect, expected);
        // The advanced panel must place a client child exactly as the plain panel does.
        std::unique_ptr<kestova::ui::TQXPanel> panel(advanced ? new kestova::ui::TQXAdvPanel
                                                              : new kestova::ui::TQXPanel);
        panel->resize(300, 200);
        panel->setBorderSize_Left(borders.left());
        panel->setBorderSize_Top(borders.top());
        panel->setBorderSize_Right(borders.right());
        panel->setBorderSize_Bottom(borders.bottom());
        auto* child = new QWidget;
        panel->AlignChild(child, TAlign::Client);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get(), EventTimeout));
        QCOMPARE(child->geometry(), expected);
        // clientRect must report the same rectangle the client child was given.
        QCOMPARE(panel->clientRect(), expected);
    }

    // Each row changes one border from the starting values. For example, top 40 gives a height of
    // 200-40-5=155, left 30 gives a width of 300-30-7=263, and bottom -6 gives a height of
    // 200-26+6=180.
    void changingABorderRelaysOutAtOnce_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("expected");
        // From top 26, left 10, right 7, bottom 5 on a 300 x 200 panel.
        QTest::newRow("top") << QByteArray("BorderSize_Top") << 40 << QRect(10, 40, 283, 155);
        QTest::newRow("left") << QByteArray("BorderSize_Left") << 30 << QRect(30, 26, 263, 169);
        QTest::newRow("right") << QByteArray("BorderSize_Right") << 20 << QRect(10, 26, 270, 169);
        QTest::newRow("bottom") << QByteArray("BorderSize_Bottom") << -6 << QRect(10, 26, 283, 180);
    }
    void changingABorderRelaysOutAtOnce() {
        QFETCH(QByteArray, property);
        QFETCH(int, value);
        QFETCH(QRect, expected);
        kestova::ui::TQXPanel panel;
        panel.resize(300, 200);
        panel.setBorderSize_Top(26);
        panel.setBorderSize_Left(10);
        panel.setBorderSize_Right(7);
        panel.setBorderSize_Bottom(5);
        auto* child = new QWidget;
        panel.AlignChild(child, TAlign::Client);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, EventTimeout));

        // QObject::setProperty returns true only for a property declared on the meta-object, so
        // this also proves each border is a real property under that name.
        QVERIFY(panel.setProperty(property.constData(), value));
        QCOMPARE(child->geometry(), expected); // no event loop turn in between
        QCOMPARE(panel.property(property.constData()).toInt(), value);
    }

    void edgeAlignedChildrenTakeStripsBeforeClient() {
        kestova::ui::TQXPanel panel;
        panel.resize(300, 200);
        panel.setBorderSize_Top(26);
        panel.setBorderSize_Left(10);
        auto* top = new QWidget;
        top->resize(50, 20);
        auto* left = new QWidget;
        left->resize(40, 50);
        auto* client = new QWidget;
        panel.AlignChild(client, TAlign::Client); // added first, still placed last
        panel.AlignChild(left, TAlign::Left);
        panel.AlignChild(top, TAlign::Top);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, EventTimeout));
        // The top strip is laid out first, inside the left border only: it starts at x 10 with
        // width 300-10=290 and keeps its own height of 20. The left strip begins below it at y 46
        // with height 200-46=154. The client takes the rest, from x 10+40=50 with width 250.
        QCOMPARE(top->geometry(), QRect(10, 26, 290, 20));
        QCOMPARE(left->geometry(), QRect(10, 46, 40, 154));
        QCOMPARE(client->geometry(), QRect(50, 46, 250, 154));
        // A resize lays out again at once. The client becomes 400-50=350 by 300-46=254.
        panel.resize(400, 300);
        QCOMPARE(client->geometry(), QRect(50, 46, 350, 254));
    }

    // Each frame picture in the shared store has its own fixed size. For example, the top-right
    // piece is 116 by 24.
    void framePicturesHaveTheirSizes_data() {
        QTest::addColumn<TZORPiece>("piece");
        QTest::addColumn<QSize>("size");
        QTest::newRow("In_LiOb") << TZORPiece::In_LiOb << QSize(24, 16);
        QTest::newRow("In_Oben") << TZORPiece::In_Oben << QSize(24, 6);
        QTest::newRow("In_ReOb") << TZORPiece::In_ReOb << QSize(116, 24);
        QTest::newRow("In_Links") << TZORPiece::In_Links << QSize(11, 5);
        QTest::newRow("In_Rechts") << TZORPiece::In_Rechts << QSize(12, 4);
        QTest::newRow("In_unten") << TZORPiece::In_unten << QSize(5, 13);
        QTest::newRow("In_LiUn") << TZORPiece::In_LiUn << QSize(27, 19);
        QTest::newRow("In_ReUn") << TZORPiece::In_ReUn << QSize(21, 19);
    }
    void framePicturesHaveTheirSizes() {
        QFETCH(TZORPiece, piece);
        QFETCH(QSize, size);
        QCOMPARE(kestova::ui::ZORImages().Picture(piece).size(), size);
    }

    // A new caption panel is 250 by 130, white, in bold Arial 9 with navy text, and has a white,
    // unwrapped caption at 20,5. Its client area is inset 9, 24, 11 and 12 pixels, giving 230 by
    // 94.
    void captionPanelDefaults() {
        kestova::ui::TZORPanel panel;
        QCOMPARE(panel.size(), QSize(250, 130));
        QCOMPARE(panel.Color(), QColor(Qt::white));
        QCOMPARE(panel.font().family(), QStringLiteral("Arial"));
        QCOMPARE(panel.font().pointSize(), 9);
        QVERIFY(panel.font().bold());
        QCOMPARE(panel.palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(panel.clientRect(), QRect(9, 24, 250 - 9 - 11, 130 - 24 - 12));
        QCOMPARE(panel.BevelOuter(), kestova::ui::TBevelCut::None);
        QCOMPARE(QPoint(panel.CaptionLeft(), panel.CaptionTop()), QPoint(20, 5));
        QCOMPARE(panel.CaptionFont().family(), QStringLiteral("Arial"));
        QVERIFY(panel.CaptionFont().bold());
        QCOMPARE(panel.captionLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(!panel.captionLabel()->autoFillBackground());
        QVERIFY(!panel.captionLabel()->wordWrap());
    }

    // The caption label widens for longer text. raise() moves the child to the end of the panel's
    // children, yet after showing, the caption label must be last again, that is, on top of the
    // client child.
    void captionFollowsItsTextAndStaysInFront() {
        kestova::ui::TZORPanel panel;
        panel.setCaptionText(QStringLiteral("Wartezimmer"));
        const int shortWidth = panel.captionLabel()->width();
        panel.setCaptionText(QStringLiteral("Wartezimmer und Terminanfragen"));
        QVERIFY(panel.captionLabel()->width() > shortWidth);
        auto* child = new QWidget;
        panel.AlignChild(child, TAlign::Client);
        child->raise();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, EventTimeout));
        QTRY_COMPARE_WITH_TIMEOUT(panel.children().last(), panel.captionLabel(), EventTimeout);
    }

    // Each row gives where a piece is drawn at the default size and at 600 by 400. Pieces on the
    // right or bottom shift by the growth (top-right x 135 becomes 485, a shift of 350), edges
    // grow by it (top edge 142 becomes 492), and the top-left corner stays put.
    void framePiecesFollowThePanelSize_data() {
        QTest::addColumn<TZORPiece>("piece");
        QTest::addColumn<QRect>("at250x130");
        QTest::addColumn<QRect>("at600x400");
        QTest::newRow("top-left corner")
            << TZORPiece::In_LiOb << QRect(0, 0, 14, 24) << QRect(0, 0, 14, 24);
        QTest::newRow("top edge") << TZORPiece::In_Oben << QRect(1, 0, 142, 24)
                                  << QRect(1, 0, 492, 24);
        QTest::newRow("top-right corner")
            << TZORPiece::In_ReOb << QRect(135, 0, 120, 24) << QRect(485, 0, 120, 24);
        QTest::newRow("left edge")
            << TZORPiece::In_Links << QRect(0, 24, 11, 130) << QRect(0, 24, 11, 400);
        QTest::newRow("right edge")
            << TZORPiece::In_Rechts << QRect(238, 24, 12, 130) << QRect(588, 24, 12, 400);
        QTest::newRow("bottom edge")
            << TZORPiece::In_unten << QRect(1, 117, 250, 13) << QRect(1, 387, 600, 13);
        QTest::newRow("bottom-left corner")
            << TZORPiece::In_LiUn << QRect(0, 111, 27, 19) << QRect(0, 381, 27, 19);
        QTest::newRow("bottom-right corner")
            << TZORPiece::In_ReUn << QRect(230, 111, 20, 19) << QRect(580, 381, 20, 19);
    }
    void framePiecesFollowThePanelSize() {
        QFETCH(TZORPiece, piece);
        QFETCH(QRect, at250x130);
        QFETCH(QRect, at600x400);
        kestova::ui::TZORPanel panel;
        // PieceGeometry is computed from the size alone; the panel is never shown.
        QCOMPARE(panel.PieceGeometry(piece), at250x130);
        panel.resize(600, 400);
        QCOMPARE(panel.PieceGeometry(piece), at600x400);
    }

    // What is painted, not only what is computed: corners at the corners, edges stretched.
    void resizedPanelPaintsCornersAtCornersAndStretchesEdges() {
        // Hiding the caption keeps its text from covering the title bar pixels that are compared.
        kestova::ui::TZORPanel panel;
        panel.setCaptionVisible(false);
        panel.resize(600, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, EventTimeout));
        const QImage shot = grabbed(panel);
        auto& images = kestova::ui::ZORImages();

        const QImage bottomRight = overColour(images.Picture(TZORPiece::In_ReUn), Qt::white);
        // Exact comparison of the bottom-right corner. The top-right piece starts at 485 with
        // width 120 and would reach 605, so only the 600-485=115 columns inside the panel are
        // compared.
        QCOMPARE(shot.copy(580, 381, 20, 19), bottomRight.copy(0, 0, 20, 19));
        const QImage topRight = overColour(images.Picture(TZORPiece::In_ReOb), Qt::white);
        QCOMPARE(shot.copy(485, 0, 115, 24), topRight.copy(0, 0, 115, 24));
        const QImage bottomLeft = overColour(images.Picture(TZORPiece::In_LiUn), Qt::white);
        QCOMPARE(shot.copy(0, 381, 27, 19), bottomLeft);

        // Edge pictures are uniform along their edge, so every stretched line matches one
        // line of the picture.
        const QImage left = overColour(images.Picture(TZORPiece::In_Links), Qt::white);
        // Three rows along the stretched left edge are each compared with the picture's first row.
        // nearlyEqual absorbs small shifts from stretching.
        for (const int y : {30, 200, 370}) {
            QVERIFY(nearlyEqual(shot.copy(0, y, 11, 1), left.copy(0, 0, 11, 1)));
        }
        const QImage right = overColour(images.Picture(TZORPiece::In_Rechts), Qt::white);
        for (const int y : {30, 200, 370}) {
            QVERIFY(nearlyEqual(shot.copy(588, y, 12, 1), right.copy(0, 0, 12, 1)));
        }
        const QImage bottom = overColour(images.Picture(TZORPiece::In_unten), Qt::white);
        // The bottom edge is sampled at three columns, each 13 pixels tall from y 387, against the
        // picture's first column.
        for (const int x : {30, 300, 570}) {
            QVERIFY(nearlyEqual(shot.copy(x, 387, 1, 13), bottom.copy(0, 0, 1, 13)));
        }
        // Inside the frame the panel stays white.
        QCOMPARE(shot.pixelColor(300, 200), QColor(Qt::white));
    }

    // Five points along row 18, from x 4 to x 590, must each be bluish (blue exceeds red by more
    // than 40) and not bright (HSV value under 200). This shows the bar spans the full 600-pixel
    // width.
    void titleBarRunsAcrossTheWholeWidth() {
        kestova::ui::TZORPanel panel;
        panel.setCaptionVisible(false);
        panel.resize(600, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, EventTimeout));
        const QImage shot = grabbed(panel);
        // The title bar is dark blue in its lower half from corner to corner.
        for (const int x : {4, 100, 300, 480, 590}) {
            const QColor colour = shot.pixelColor(x, 18);
            QVERIFY2(colour.blue() > colour.red() + 40 && colour.value() < 200,
                     qPrintable(QStringLiteral("x %1: %2").arg(x).arg(colour.name())));
        }
    }
};

// QTest::qExec runs the private slots in declaration order, which is why
// userNameIsEmptyBeforeLogin is declared before any test sets a user name.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BaseFormsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/ui/BaseFormsTest.moc"
