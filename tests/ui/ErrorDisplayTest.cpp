/*
 * Tests how errors and questions reach the user. ErrorDisplayText adds a stop depending on how a
 * message ends, and exceptions escaping a clicked slot, a queued call or runGuarded become error
 * dialogs recorded by ScriptedDialogs, while event processing carries on. MessageBoxDialogs shows
 * a real QMessageBox, which ModalBoxClicker finds by polling, records and answers from inside the
 * box's own loop. The active language and the application title are shared process state, so init
 * resets both before each test.
 */
#include "ui/ErrorDisplay.h"

#include "data/DbError.h"
#include "data/DialogService.h"
#include "lang/LangTable.h"
#include "tests/support/GuiWaits.h"
#include "ui/ApplicationTitle.h"
#include "ui/MessageBoxDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

using kestova::data::DialogAnswer;
using kestova::data::DialogButtons;
using kestova::data::DialogIcon;
using kestova::data::DialogRequest;
using kestova::data::ScriptedDialogs;
using kestova::lang::Language;
using kestova::test::EventTimeout;
using Thrower = std::function<void()>;

// Metatypes so these types can be test data columns read with QFETCH.
Q_DECLARE_METATYPE(Thrower)
Q_DECLARE_METATYPE(DialogAnswer)
Q_DECLARE_METATYPE(DialogButtons)
Q_DECLARE_METATYPE(Language)

namespace {

// Clicks the button with the given text on the next modal message box and remembers how
// the box looked. Gives up after a timeout and closes the box so no test hangs.
class ModalBoxClicker : public QObject {
public:
    // Polling starts in the constructor, so the clicker must exist before the blocking call that
    // opens the box. Its 10-millisecond timer then fires inside the box's loop.
    explicit ModalBoxClicker(QString buttonText) : buttonText_(std::move(buttonText)) {
        connect(&poll_, &QTimer::timeout, this, &ModalBoxClicker::poll);
        poll_.start(10);
        elapsed_.start();
    }

    // Stays false if no box appears in time or no button carries the wanted text.
    bool clicked = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;

private:
    // If no modal message box appears, polling stops after EventTimeout milliseconds, leaving
    // nothing recorded.
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            recordAndClick(*box);
        } else if (elapsed_.hasExpired(EventTimeout)) {
            poll_.stop();
        }
    }

    void recordAndClick(QMessageBox& box) {
        // Polling stops first, so only the first box found is recorded and answered.
        poll_.stop();
        title = box.windowTitle();
        icon = box.icon();
        for (QAbstractButton* button : box.buttons()) {
            buttonTexts << button->text();
        }
        // With no matching button the box is rejected, so the blocking call returns and the test
        // fails on `clicked` instead of hanging.
        QAbstractButton* wanted = findButton(box);
        clicked = wanted != nullptr;
        if (wanted) {
            QTest::mouseClick(wanted, Qt::LeftButton);
        } else {
            box.reject();
        }
    }

    QAbstractButton* findButton(const QMessageBox& box) const {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == buttonText_) {
                return button;
            }
        }
        return nullptr;
    }

    QString buttonText_;
    QTimer poll_;
    QElapsedTimer elapsed_;
};

// Each row gives a thrower, the number of dialogs one throw should produce, and their text. An int
// yields "Unknown error.", and EAbort and ConnectionEndedError produce no dialog at all.
void addThrowerRows() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("database error")
        << Thrower([] { throw kestova::data::DbError("Verbindung zum Server verloren"); }) << 1
        << "Verbindung zum Server verloren.";
    QTest::newRow("standard error keeps its stop")
        << Thrower([] { throw std::runtime_error("Wert ungültig!"); }) << 1 << "Wert ungültig!";
    QTest::newRow("utf-8 text") << Thrower([] { throw std::runtime_error("Ошибка записи"); }) << 1
                                << QString::fromUtf8("Ошибка записи.");
    QTest::newRow("unknown exception") << Thrower([] { throw 42; }) << 1 << "Unknown error.";
    QTest::newRow("silent abort") << Thrower([] { throw kestova::ui::EAbort(); }) << 0 << QString();
    QTest::newRow("mistyped field name")
        << Thrower([] { throw kestova::data::UsageError("Field NACHNAM not found"); }) << 1
        << "Field NACHNAM not found.";
    QTest::newRow("value that does not fit")
        << Thrower([] { throw kestova::data::ConversionError("\"x1\" is no integer"); }) << 1
        << "\"x1\" is no integer.";
    QTest::newRow("connection ended after its message")
        << Thrower([] { throw kestova::data::ConnectionEndedError("Error reading data"); }) << 0
        << QString();
}

// Every error dialog carries the application title, the error icon and only an OK button.
void verifyErrorBox(const DialogRequest& shown, const QString& expectedText) {
    QCOMPARE(shown.title, QStringLiteral("Kestova Scheduler"));
    QCOMPARE(shown.icon, DialogIcon::Error);
    QCOMPARE(shown.buttons, DialogButtons::Ok);
    QCOMPARE(shown.text, expectedText);
}

} // namespace

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Both values are reset because later tests change the title and the active language.
    void init() {
        kestova::lang::LangDispatcher::instance().setActiveLanguage(Language::English);
        kestova::ui::setApplicationTitle(QStringLiteral("Kestova Scheduler"));
    }

    // A stop is added after a letter, a digit or "?". Text ending in ".", "!", a blank, ")" or ","
    // is left as it is, and empty text stays empty.
    void displayTextFollowsCharacterOrder_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter") << "Fehler"
                                << "Fehler.";
        QTest::newRow("digit") << "Zahl 7"
                               << "Zahl 7.";
        QTest::newRow("cyrillic letter")
            << QString::fromUtf8("Ошибка") << QString::fromUtf8("Ошибка.");
        QTest::newRow("question mark sorts after") << "Wirklich?"
                                                   << "Wirklich?.";
        QTest::newRow("stop") << "Fehler."
                              << "Fehler.";
        QTest::newRow("exclamation") << "Wirklich!"
                                     << "Wirklich!";
        QTest::newRow("trailing blank") << "trailing blank "
                                        << "trailing blank ";
        QTest::newRow("closing parenthesis") << "Fehler (Code 7)"
                                             << "Fehler (Code 7)";
        QTest::newRow("comma") << "Fehler,"
                               << "Fehler,";
        QTest::newRow("empty") << ""
                               << "";
    }
    void displayTextFollowsCharacterOrder() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(kestova::ui::ErrorDisplayText(message), expected);
    }

    void errorInClickedSlotIsShownAndProgramContinues_data() { addThrowerRows(); }
    // Two clicks show that the button keeps working after an exception. Each click calls the
    // thrower, so the dialog count doubles.
    void errorInClickedSlotIsShownAndProgramContinues() {
        QFETCH(Thrower, thrower);
        QFETCH(int, shownCount);
        QFETCH(QString, expectedText);
        ScriptedDialogs dialogs;
        QPushButton button(QStringLiteral("Speichern"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            thrower();
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button, EventTimeout));

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(dialogs.shown().size(), shownCount);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(dialogs.shown().size(), 2 * shownCount);
        for (const DialogRequest& shown : dialogs.shown()) {
            verifyErrorBox(shown, expectedText);
        }
    }

    // The second queued call runs after the throwing one, proving the event loop continues.
    // Exactly one dialog is recorded for the exception.
    void errorInQueuedCallIsShown() {
        ScriptedDialogs dialogs;
        bool ranAfter = false;
        QMetaObject::invokeMethod(
            qApp, [] { throw std::runtime_error("Spätere Aktion fehlgeschlagen"); },
            Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            qApp, [&] { ranAfter = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(ranAfter, EventTimeout);
        QCOMPARE(dialogs.shown().size(), 1);
        verifyErrorBox(dialogs.shown().front(),
                       QString::fromUtf8("Spätere Aktion fehlgeschlagen."));
    }

    void runGuardedShowsEscapingError_data() { addThrowerRows(); }
    void runGuardedShowsEscapingError() {
        QFETCH(Thrower, thrower);
        QFETCH(int, shownCount);
        QFETCH(QString, expectedText);
        ScriptedDialogs dialogs;
        // runGuarded returns false whenever the callable throws, including the rows that show no
        // dialog.
        QVERIFY(!kestova::ui::runGuarded(thrower));
        QCOMPARE(dialogs.shown().size(), shownCount);
        if (shownCount > 0) {
            verifyErrorBox(dialogs.shown().front(), expectedText);
        }
    }

    void runGuardedCompletesQuietly() {
        ScriptedDialogs dialogs;
        bool ran = false;
        QVERIFY(kestova::ui::runGuarded([&] { ran = true; }));
        QVERIFY(ran);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The title is read when the dialog is shown, so a title changed just before is used.
    void errorBoxTakesChangedApplicationTitle() {
        ScriptedDialogs dialogs;
        kestova::ui::setApplicationTitle(QStringLiteral("Kestova Halvana"));
        kestova::ui::ShowError(std::runtime_error("Fehler"));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Kestova Halvana"));
    }

    void messageBoxAnswersClickedButton_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<DialogButtons>("buttons");
        QTest::addColumn<QStringList>("expectedTexts");
        QTest::addColumn<QString>("click");
        QTest::addColumn<DialogAnswer>("expected");
        QTest::newRow("German no") << Language::German << DialogButtons::YesNo
                                   << QStringList{"Ja", "Nein"} << "Nein" << DialogAnswer::No;
        QTest::newRow("English no") << Language::English << DialogButtons::YesNo
                                    << QStringList{"Yes", "No"} << "No" << DialogAnswer::No;
        QTest::newRow("German abort")
            << Language::German << DialogButtons::YesNoAbort
            << QStringList{"Ja", "Nein", "Abbrechen"} << "Abbrechen" << DialogAnswer::Abort;
        QTest::newRow("English cancel")
            << Language::English << DialogButtons::YesNoCancel << QStringList{"Yes", "No", "Cancel"}
            << "Cancel" << DialogAnswer::Cancel;
        QTest::newRow("Russian abort")
            << Language::Russian << DialogButtons::YesAbort
            << QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Прервать")}
            << QString::fromUtf8("Прервать") << DialogAnswer::Abort;
        QTest::newRow("Czech yes") << Language::Czech << DialogButtons::YesNo
                                   << QStringList{"Ano", "Ne"} << "Ano" << DialogAnswer::Yes;
        QTest::newRow("English ok") << Language::English << DialogButtons::Ok << QStringList{"OK"}
                                    << "OK" << DialogAnswer::Ok;
    }
    // The box's button order follows the platform's layout, so the shown and expected texts are
    // compared after sorting.
    void messageBoxAnswersClickedButton() {
        QFETCH(Language, language);
        QFETCH(DialogButtons, buttons);
        QFETCH(QStringList, expectedTexts);
        QFETCH(QString, click);
        QFETCH(DialogAnswer, expected);
        kestova::lang::LangDispatcher::instance().setActiveLanguage(language);
        kestova::ui::MessageBoxDialogs messageBoxes;
        ModalBoxClicker clicker(click);

        // The title is empty here, so the box takes the application title set in init. A
        // Confirmation request is expected to show QMessageBox's Question icon.
        const DialogAnswer answer = messageBoxes.ask(DialogRequest{
            {}, QStringLiteral("Termin löschen?"), DialogIcon::Confirmation, buttons});

        QVERIFY(clicker.clicked);
        QCOMPARE(answer, expected);
        QCOMPARE(clicker.title, QStringLiteral("Kestova Scheduler"));
        QCOMPARE(clicker.icon, QMessageBox::Question);
        QStringList shownTexts = clicker.buttonTexts;
        shownTexts.sort();
        expectedTexts.sort();
        QCOMPARE(shownTexts, expectedTexts);
    }

    // An explicit title is kept, and Information maps to QMessageBox's Information icon.
    void messageBoxKeepsOwnTitle() {
        kestova::ui::MessageBoxDialogs messageBoxes;
        ModalBoxClicker clicker(QStringLiteral("OK"));
        messageBoxes.ask(DialogRequest{QStringLiteral("Wartezimmer"), QStringLiteral("Fertig"),
                                       DialogIcon::Information, DialogButtons::Ok});
        QVERIFY(clicker.clicked);
        QCOMPARE(clicker.title, QStringLiteral("Wartezimmer"));
        QCOMPARE(clicker.icon, QMessageBox::Information);
    }
};

int main(int argc, char** argv) {
    // The application object is TKestovaApplication rather than a plain QApplication; the slot and
    // queued-call tests expect exceptions escaping event delivery to end as error dialogs.
    kestova::ui::TKestovaApplication app(argc, argv);
    ErrorDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/ui/ErrorDisplayTest.moc"
