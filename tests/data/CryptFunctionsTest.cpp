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

// Worked out by hand from the derivation rule, never by running it: any change of the
// rule or of its key changes the server password of every account and locks every user
// out, so these values must not change. K = 32744903.
//
// "Bär123", L = 6, ä counted as its Windows-1252 code 228:
//   start:  "16" (the digit count of L, then L)
//   '3' 51:  6 * 51 + K + 6 = 32745215  -> "832745215" (the digit count 8, then n)
//   '2' 50:  6 * 50 + K + 6 = 32745209  -> "832745209"
//   '1' 49:  6 * 49 + K + 6 = 32745203  -> "832745203"
//   'r' 114: 6 * 114 + K + 6 = 32745593 -> "832745593"
//   'ä' 228: 6 * 228 + K + 6 = 32746277 -> "832746277"
//   'B' 66:  6 * 66 + K + 6 = 32745305  -> "832745305"
//   CryptString = "16" + the six pieces, M = 2 + 6 * 9 = 56 characters; the server
//   password starts at position M - 8 = 48, the first character of the last piece,
//   and takes 8: "83274530".
// Characters outside Windows-1252 count with their Unicode code point (Ю = 1070).
struct Golden {
    const char* password; // UTF-8
    const char* cryptString;
    const char* serverPassword;
};

const Golden goldenValues[] = {
    {"x", "11832745024", "83274502"},
    {"kestova1", "18832745303832745687832745855832745799832745839832745831832745719832745767",
     "83274576"},
    {"Bär123", "16832745215832745209832745203832745593832746277832745305", "83274530"},
    {"€uro12", "16832745209832745203832745575832745593832745611832745677", "83274567"},
    {"Юлия2026", "18832745343832745311832745295832745311832753735832753551832753575832753471",
     "83275347"},
    {"Passwort1234567890ab",
     "220832746883832746863832745883832746063832746043832746023832746003832745983832745963832745"
     "943832745923832745903832747243832747203832747143832747303832747223832747223832746863832746"
     "523",
     "83274652"},
};

void PrintTo(const Golden& golden, std::ostream* os) {
    *os << '"' << golden.password << '"';
}

class ServerPasswordGoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(ServerPasswordGoldenTest, MatchesTheValueWorkedOutByHand) {
    const QString password = QString::fromUtf8(GetParam().password);
    EXPECT_EQ(CryptString(password).toStdString(), GetParam().cryptString);
    EXPECT_EQ(ServerPassword(password).toStdString(), GetParam().serverPassword);
}

INSTANTIATE_TEST_SUITE_P(Fixed, ServerPasswordGoldenTest, testing::ValuesIn(goldenValues));

} // namespace

// ------------------------------------------------------------------ strong derivation

// Reference values from an independent PBKDF2-HMAC-SHA-256 (Python's hashlib) with the
// salt "kestova-account:<ACCOUNT>", 100,000 rounds, 32 bytes, base64url.
TEST(StrongServerPasswordTest, IsPbkdf2OfTheWholePasswordSaltedWithTheAccount) {
    EXPECT_EQ(StrongServerPassword("anna", "geheim"),
              "Zyl3819SStYFO0IsZiOMrNIc1YoQIAJ_hI1UGe_o80Q");
    EXPECT_EQ(StrongServerPassword("Anna", QStringLiteral("Kestova-2026 Ä")),
              "c3Y6_5pKQoVLr53Qrg_GZxyC7rYFK-JP6cCQrLHYByk");
}

TEST(StrongServerPasswordTest, TellsApartWhatTheOriginalDerivationMixesUp) {
    // The original keeps digits of the length and the first character only.
    ASSERT_EQ(ServerPassword("kestova1"), ServerPassword("kzzzzzzz"));
    EXPECT_NE(StrongServerPassword("ANNA", "kestova1"), StrongServerPassword("ANNA", "kzzzzzzz"));
    // One password of two accounts: nothing learnt of one serves the other.
    EXPECT_NE(StrongServerPassword("ANNA", "kestova1"), StrongServerPassword("BERT", "kestova1"));
    const QString strong = StrongServerPassword("ANNA", "kestova1");
    EXPECT_EQ(strong.size(), 43);
    EXPECT_TRUE(std::all_of(strong.begin(), strong.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == '-' || c == '_';
    })) << strong.toStdString();
}

TEST(StrongServerPasswordTest, TheSchemeChoosesTheDerivation) {
    EXPECT_EQ(ServerPasswordFor(PasswordScheme::Original, "ANNA", "geheim"),
              ServerPassword("geheim"));
    EXPECT_EQ(ServerPasswordFor(PasswordScheme::Pbkdf2, "ANNA", "geheim"),
              StrongServerPassword("ANNA", "geheim"));
}
