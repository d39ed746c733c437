// Language tables: texts by id in the active language, English for missing ones, and
// one switch for the whole program.

#include "lang/LangTable.h"

#include "lang/TDM_ALLG_FUNC_Lang.h"
#include "ui/UiTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kestova::lang;

namespace {

// Built once on first use; IDS_2 has empty Russian and Czech texts.
const TLangTable& sample() {
    static const TLangTable table("Sample", {{"IDS_1", "Ja", "Yes", "Да", "Ano"},
                                             {"IDS_2", "Nur Deutsch", "Only English", "", ""}});
    return table;
}

// IDS_2 in Russian falls back to English, and the unknown IDS_9 gives an empty string.
TEST(LangTableTest, TextsByLanguageWithEnglishForMissingOnes) {
    const std::vector<std::tuple<const char*, Language, QString>> cases = {
        {"IDS_1", Language::German, "Ja"},
        {"IDS_1", Language::English, "Yes"},
        {"IDS_1", Language::Russian, "Да"},
        {"IDS_1", Language::Czech, "Ano"},
        {"IDS_2", Language::Russian, "Only English"},
        {"IDS_9", Language::German, ""}};
    for (const auto& [id, language, expected] : cases) {
        EXPECT_EQ(sample().text(id, language), expected) << id;
    }
}

// Needs a QCoreApplication so LanguageChange events can be delivered. The dispatcher is a single
// instance shared with the program tables.
TEST(LangTableTest, TheSwitchChangesEveryTableAndTellsTheWindows) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    int languageChanges = 0;
    auto& dispatcher = LangDispatcher::instance();
    EXPECT_EQ(dispatcher.activeLanguage(), Language::English); // every start is in English
    QSignalSpy changed(&dispatcher, &LangDispatcher::languageChanged);
    struct Filter : QObject {
        int* count;
        // Returning false lets each event go on to its receiver; the filter only counts them.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LanguageChange) {
                ++*count;
            }
            return false;
        }
    } filter;
    filter.count = &languageChanges;
    app.installEventFilter(&filter);

    dispatcher.setActiveLanguage(Language::German);
    // Lets any queued LanguageChange reach the filter before the count is checked.
    QCoreApplication::processEvents();
    // Without a language argument, text uses the dispatcher's active language.
    EXPECT_EQ(sample().text("IDS_1"), "Ja");
    EXPECT_EQ(TDM_ALLG_FUNC_Texts().text("QX_FBConnect_1"),
              "Verbindung zum Server Unterbrochen. Anwendung wird geschlossen.");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(languageChanges, 1);

    // Setting the active language again emits nothing, so both counts rise by exactly one, for
    // English.
    dispatcher.setActiveLanguage(Language::German); // no change, no event
    dispatcher.setActiveLanguage(Language::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(languageChanges, 2);
}

// Every id in both program tables must have a text of its own in all four languages; English
// fallback does not count here.
TEST(LangTableTest, ProgramTablesHaveEveryTextInAllFourLanguages) {
    for (const TLangTable* table : {&TDM_ALLG_FUNC_Texts(), &kestova::ui::UiTexts()}) {
        for (const QString& id : table->ids()) {
            for (Language language :
                 {Language::German, Language::English, Language::Russian, Language::Czech}) {
                EXPECT_TRUE(table->hasText(id, language))
                    << table->name().toStdString() << " " << id.toStdString() << " "
                    << static_cast<int>(language);
            }
        }
    }
}

} // namespace
