#include "data/CryptFunctions.h"

#include <gtest/gtest.h>

using namespace kestova::data;

namespace {

// Splits a CryptString into its numbers, checking that each carries its own length.
std::vector<qint64> numbersOf(const QString& digits) {
    std::vector<qint64> numbers;
    qsizetype i = 0;
    while (i < digits.size()) {
        const int width = digits.mid(i, 1).toInt();
        numbers.push_back(digits.mid(i + 1, width).toLongLong());
        i += 1 + width;
    }
    EXPECT_EQ(i, digits.size()) << digits.toStdString();
    return numbers;
}

TEST(CryptStringTest, StartsWithLengthAndWalksCharactersFromLastToFirst) {
    const auto numbers = numbersOf(CryptString(QStringLiteral("abC")));
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[0], 3);
    const qint64 key = numbers[1] - (3 * 'C' + 3); // the last character comes first
    EXPECT_EQ(numbers[2], 3 * 'b' + key + 3);
    EXPECT_EQ(numbers[3], 3 * 'a' + key + 3);
}

TEST(CryptStringTest, DigitsOnlyAndDeterministic) {
    for (const QString& text : {QStringLiteral("geheim"), QStringLiteral("Müller-Lüdenscheidt"),
                                QStringLiteral("Ольга2026"), QStringLiteral("")}) {
        const QString digits = CryptString(text);
        EXPECT_FALSE(digits.isEmpty());
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            << digits.toStdString();
        EXPECT_EQ(digits, CryptString(text));
    }
}

TEST(CryptStringTest, CountsWindows1252CodesAndKeepsOtherCharactersApart) {
    EXPECT_EQ(AnsiCode(U'A'), 65u);
    EXPECT_EQ(AnsiCode(U'ü'), 0xFCu);
    EXPECT_EQ(AnsiCode(U'€'), 0x80u);
    EXPECT_EQ(AnsiCode(U'Š'), 0x8Au);
    // Characters outside the code page do not collapse into one code.
    EXPECT_NE(CryptString(QStringLiteral("Оля")), CryptString(QStringLiteral("Юля")));
}

TEST(CryptStringTest, NumberBeyondThirtyTwoBitsGivesError) {
    const QString huge(9'000'000, QChar(u'ÿ'));
    EXPECT_EQ(CryptString(huge), QStringLiteral("ERROR"));
}

TEST(ServerPasswordTest, TakesTheEightDigitsEndingBeforeTheLast) {
    for (const QString& password : {QStringLiteral("kestova1"), QStringLiteral("x"),
                                    QStringLiteral("Passwort mit Leerzeichen")}) {
        const QString digits = CryptString(password);
        ASSERT_GE(digits.size(), 9);
        const QString server = ServerPassword(password);
        EXPECT_EQ(server.size(), 8);
        EXPECT_EQ(server, digits.mid(digits.size() - 9, 8));
        EXPECT_NE(server.back(), QChar()); // never past the end
    }
}

TEST(ServerPasswordTest, ShortDigitStringIsTakenFromItsStart) {
    // An empty password has the digit string "10" (length 0 written with its width).
    EXPECT_EQ(CryptString(QString()), QStringLiteral("10"));
    EXPECT_EQ(ServerPassword(QString()), QStringLiteral("10"));
}

TEST(ServerPasswordTest, DiffersWithLetterCaseAndFirstCharacter) {
    EXPECT_NE(ServerPassword(QStringLiteral("geheim1")), ServerPassword(QStringLiteral("Geheim1")));
    EXPECT_EQ(ServerPassword(QStringLiteral("geheim1")), ServerPassword(QStringLiteral("geheim1")));
}

} // namespace
