// Logging in under the clinic's password scheme, against the private server: the
// original derivation as before, the strong one with the move of legacy accounts.

#include "data/ServerLogin.h"

#include "data/CryptFunctions.h"
#include "data/DbError.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace kestova;
using data::LoginOutcome;
using data::PasswordScheme;

namespace {

class ServerLoginTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("server_login"); }

    void TearDown() override {
        setScheme("0");
        for (const char* account : {"KT_LEGACY", "KT_STRONG"}) {
            test::runAsSysdba(file_, QStringLiteral("execute block as begin if (exists(select 1 "
                                                    "from sec$users where sec$user_name = '%1')) "
                                                    "then execute statement 'drop user %1'; end")
                                         .arg(account));
        }
    }

    static void setScheme(const QString& value) {
        test::runAsSysdba(file_, "update ZO$SYSTEMINFO set PASSWORD_SCHEME = " + value);
    }

    // An account as the account maintenance makes it, with the program's role.
    static void createAccount(const char* account, const QString& serverPassword) {
        test::runAsSysdba(file_, QStringLiteral("create user %1 password '%2' using plugin Srp")
                                     .arg(account, serverPassword));
        test::runAsSysdba(file_, QStringLiteral("grant OSTUSER to %1").arg(account));
    }

    // Whether the server takes exactly that password for the account.
    static bool serverTakes(const char* account, const QString& serverPassword) {
        return test::logsInWithRawPassword(file_, account, serverPassword);
    }

    // The program's connection before a login, as the login finds it.
    static std::unique_ptr<data::TZORFBConnect> fixedConnection() {
        return test::programConnectionBeforeLogin(file_);
    }

    static inline std::string file_;
};

TEST_F(ServerLoginTest, TheFixedAccountReadsTheClinicsScheme) {
    auto connection = fixedConnection();
    EXPECT_EQ(data::ReadPasswordScheme(*connection), PasswordScheme::Original);
    setScheme("1");
    EXPECT_EQ(data::ReadPasswordScheme(*connection), PasswordScheme::Pbkdf2);
    setScheme("NULL");
    EXPECT_EQ(data::ReadPasswordScheme(*connection), PasswordScheme::Original);
    setScheme("7"); // a scheme of a newer version
    EXPECT_THROW(data::ReadPasswordScheme(*connection), data::UsageError);
}

TEST_F(ServerLoginTest, ADatabaseWithoutTheSettingKeepsTheOriginalScheme) {
    const std::string old = test::createDatabase("server_login_old");
    test::runAsSysdba(old, "drop procedure GET_PASSWORD_SCHEME");
    auto connection = test::programConnectionBeforeLogin(old);
    EXPECT_EQ(data::ReadPasswordScheme(*connection), PasswordScheme::Original);
}

TEST_F(ServerLoginTest, TheOriginalSchemeLogsInAsBeforeWithItsWeakness) {
    createAccount("KT_LEGACY", data::ServerPassword("kestova1"));
    auto connection = fixedConnection();
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "kestova1", PasswordScheme::Original),
              LoginOutcome::LoggedIn);
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "kzzzzzz1", PasswordScheme::Original),
              LoginOutcome::LoggedIn); // what the strong scheme is for
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "geheim", PasswordScheme::Original),
              LoginOutcome::Refused);
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(serverTakes("KT_LEGACY", data::ServerPassword("kestova1")));
}

TEST_F(ServerLoginTest, UnderTheStrongSchemeALegacyAccountIsMovedAtItsFirstLogin) {
    createAccount("KT_LEGACY", data::ServerPassword("kestova1"));
    auto connection = fixedConnection();
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "kestova1", PasswordScheme::Pbkdf2),
              LoginOutcome::MovedToStrongPassword);
    ASSERT_TRUE(connection->Connected());
    // The connection goes on with what the server now takes: a second attachment works.
    EXPECT_NO_THROW(data::FbAttachment::connect(connection->Params()));
    EXPECT_TRUE(serverTakes("KT_LEGACY", data::StrongServerPassword("KT_LEGACY", "kestova1")));
    EXPECT_FALSE(serverTakes("KT_LEGACY", data::ServerPassword("kestova1")));

    EXPECT_EQ(data::LogIn(*connection, "KT_Legacy", "kestova1", PasswordScheme::Pbkdf2),
              LoginOutcome::LoggedIn);
    // A password of the same length and first letter no longer opens the account.
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "kzzzzzz1", PasswordScheme::Pbkdf2),
              LoginOutcome::Refused);
    EXPECT_FALSE(connection->Connected());
}

TEST_F(ServerLoginTest, AWrongPasswordMovesNothing) {
    createAccount("KT_LEGACY", data::ServerPassword("kestova1"));
    auto connection = fixedConnection();
    EXPECT_EQ(data::LogIn(*connection, "kt_legacy", "anders12", PasswordScheme::Pbkdf2),
              LoginOutcome::Refused);
    EXPECT_TRUE(serverTakes("KT_LEGACY", data::ServerPassword("kestova1")));
}

TEST_F(ServerLoginTest, AStrongAccountDoesNotLogInUnderTheOriginalScheme) {
    createAccount("KT_STRONG", data::StrongServerPassword("KT_STRONG", "geheim12"));
    auto connection = fixedConnection();
    EXPECT_EQ(data::LogIn(*connection, "kt_strong", "geheim12", PasswordScheme::Pbkdf2),
              LoginOutcome::LoggedIn);
    EXPECT_EQ(data::LogIn(*connection, "kt_strong", "geheim12", PasswordScheme::Original),
              LoginOutcome::Refused);
}

} // namespace
