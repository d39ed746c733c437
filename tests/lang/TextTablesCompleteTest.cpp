// Every language table of the program has every text in all four languages, and no
// table of the sources is left out of the walk.

#include "app/ProgramTexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace kestova;
using lang::Language;

namespace {

// The names of the tables the program's sources construct.
QSet<QString> tableNamesInTheSources() {
    // The repository root comes from the environment. The first test asserts that it is set,
    // because with an empty value the paths below become "/lang", "/data" and so on.
    const QString repo = qEnvironmentVariable("KESTOVA_REPO");
    // Captures the first quoted string after "TLangTable table(", with or without a
    // QStringLiteral( wrapper, so both table("X" and table(QStringLiteral("X") yield X. Only a
    // construction whose variable is named exactly table matches.
    const QRegularExpression construction(
        R"re(TLangTable\s+table\(\s*(?:QStringLiteral\()?"([^"]+)")re");
    QSet<QString> names;
    // Only these folders are searched, each one recursively, and only *.cpp files are read.
    for (const char* folder : {"lang", "data", "ui", "scheduling", "agenda", "patients",
                               "appointments", "admin", "scheduler", "app"}) {
        QDirIterator files(repo + "/" + folder, {"*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // A file that cannot be opened is reported, but the walk goes on because this is
            // EXPECT rather than ASSERT. Its empty content then adds no names.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            auto matches = construction.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                // The set drops duplicates, so a name constructed in two source files counts once.
                names.insert(matches.next().captured(1));
            }
        }
    }
    return names;
}

TEST(TextTablesCompleteTest, TheWalkCoversEveryTableOfTheSources) {
    ASSERT_FALSE(qEnvironmentVariable("KESTOVA_REPO").isEmpty());
    QSet<QString> walked;
    for (const lang::TLangTable* table : app::ProgramTextTables()) {
        // A name walked twice is reported by that name. The set below would hide the duplicate
        // otherwise.
        EXPECT_FALSE(walked.contains(table->name())) << table->name().toStdString();
        walked.insert(table->name());
    }
    const QSet<QString> inSources = tableNamesInTheSources();
    // This floor catches a pattern or folder list that matches nothing, which would let the loop
    // below pass with nothing checked.
    EXPECT_GE(inSources.size(), 9);
    for (const QString& name : inSources) {
        EXPECT_TRUE(walked.contains(name)) << "not walked: " << name.toStdString();
    }
}

TEST(TextTablesCompleteTest, EveryTextInAllFourLanguages) {
    for (const lang::TLangTable* table : app::ProgramTextTables()) {
        // A table with no ids would make the inner loops pass without checking anything, so it
        // stops the test.
        ASSERT_FALSE(table->ids().isEmpty()) << table->name().toStdString();
        for (const QString& id : table->ids()) {
            for (Language language :
                 {Language::German, Language::English, Language::Russian, Language::Czech}) {
                // The message names the table and the id, and gives the language as its integer
                // enum value.
                EXPECT_TRUE(table->hasText(id, language))
                    << table->name().toStdString() << " " << id.toStdString() << " language "
                    << static_cast<int>(language);
            }
        }
    }
}

} // namespace
