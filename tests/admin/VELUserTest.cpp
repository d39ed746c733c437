// Server accounts: creating, changing and deleting them through the service manager,
// the role grant on the program's connection, and names that must never reach the
// server.

#include "admin/VEL_User.h"
#include "data/CryptFunctions.h"
#include "tests/admin/UserTestSupport.h"

#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::admin;
using kestova::test::LoginOutcome;

namespace kestova::test {
void PrintTo(LoginOutcome outcome, std::ostream* os) {
    *os << toString(outcome);
}
} // namespace kestova::test

namespace {

class VELUserTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("vel_user"); }

    void SetUp() override { dropAll(); }
    void TearDown() override { dropAll(); }

    // This program's accounts, dropped before and after every test.
    static inline const QStringList accounts_ = {"KT_UNEW",   "KT_UPW",      "KT_UADM",
                                                 "KT_UPLAIN", "KT_UGRANTEE", "KT_UDEL",
                                                 "KT_UDEF",   "KT_ULOWER",   "TRIGGER"};
    static void dropAll() {
        for (const QString& name : accounts_) {
            test::forgetAccount(file_, name);
        }
    }

    static LoginOutcome login(const QString& user, const QString& password) {
        return test::tryLogin(file_, user, password);
    }

    static inline std::string file_;
    test::ProgramConnection connection_{file_};
    TVELUser users_{*connection_};
};

TEST_F(VELUserTest, TakesServerAndLibraryFromTheConnection) {
    EXPECT_EQ(users_.FB_Security.server, "localhost/" + std::to_string(test::serverPort()));
    EXPECT_EQ(users_.FB_Security.clientLibrary, connection_->LibraryName().toStdString());
    EXPECT_EQ(users_.FB_Security.user, "SYSDBA");
    EXPECT_EQ(users_.FB_Security.password, test::serverSetting("FB_SYSDBA_PASSWORD"));
}

TEST_F(VELUserTest, NewAccountLogsInWithTheDerivedPasswordAndReadsThroughTheRole) {
    EXPECT_FALSE(users_.ServerUserExists("KT_UNEW"));
    EXPECT_TRUE(
        users_.SaveServerUser("KT_UNEW", "Geheim7", "OSTUSER", "Dvořáková", "Jiřina", false));
    EXPECT_TRUE(users_.ServerUserExists("KT_UNEW"));
    EXPECT_EQ(login("KT_UNEW", "Geheim7"), LoginOutcome::ReadsThroughRole);
    EXPECT_EQ(login("KT_UNEW", "geheim7"), LoginOutcome::Refused);
    EXPECT_EQ(test::accountNames(file_, "KT_UNEW"),
              (test::AccountNames{"Jiřina", "", "Dvořáková"}));
    EXPECT_TRUE(test::holdsProgramRole(file_, "KT_UNEW"));
    EXPECT_FALSE(test::holdsProgramRole(file_, "KT_UPLAIN"));
}

TEST_F(VELUserTest, TheServerNeverSeesTheTypedPassword) {
    users_.SaveServerUser("KT_UPW", "Geheim7", "OSTUSER", "Berg", "", false);
    data::ConnectParams params = test::ostParams(file_);
    params.user = "KT_UPW";
    params.password = "Geheim7";
    EXPECT_THROW(data::FbAttachment::connect(params), data::DbError);
    params.password = data::ServerPassword("Geheim7").toStdString();
    EXPECT_NO_THROW(data::FbAttachment::connect(params));
}

TEST_F(VELUserTest, SavingAnExistingAccountChangesItsPasswordOrKeepsAnEmptyOne) {
    users_.SaveServerUser("KT_UPW", "erstes1", "OSTUSER", "Berg", "Anna", false);
    test::markAccount(file_, "KT_UPW", "kept");
    struct Step {
        QString password, lastName;
        QString refused, accepted;
    };
    const Step steps[] = {{"zweites2", "Berg", "erstes1", "zweites2"},
                          {"", "Berg-Lindner", "erstes1", "zweites2"},
                          {"Drittes3", "Lindner", "zweites2", "Drittes3"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.password.toStdString());
        users_.SaveServerUser("KT_UPW", step.password, "OSTUSER", step.lastName, "Anna", false);
        EXPECT_EQ(login("KT_UPW", step.refused), LoginOutcome::Refused);
        EXPECT_EQ(login("KT_UPW", step.accepted), LoginOutcome::ReadsThroughRole);
        // changed in place: what the program never sends survives
        EXPECT_EQ(test::accountNames(file_, "KT_UPW"),
                  (test::AccountNames{"Anna", "kept", step.lastName}));
    }
}

TEST_F(VELUserTest, NewAccountWithoutPasswordGetsTheDefault) {
    EXPECT_EQ(TVELUser::DefaultPassword().size(), 6);
    EXPECT_THAT(TVELUser::DefaultPassword().toStdString(), testing::MatchesRegex("[0-9]+"));
    users_.SaveServerUser("KT_UDEF", "", "OSTUSER", "Default", "", false);
    EXPECT_EQ(login("KT_UDEF", TVELUser::DefaultPassword()), LoginOutcome::ReadsThroughRole);
}

TEST_F(VELUserTest, OnlyAnAdministratorMayGrantTheRoleToOthers) {
    const struct {
        QString account;
        bool admin;
    } cases[] = {{"KT_UADM", true}, {"KT_UPLAIN", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        users_.SaveServerUser(c.account, "Admin12", "OSTUSER", "Adam", "", c.admin);
        test::ProgramConnection asAccount(file_);
        asAccount.logInAs(c.account, data::ServerPassword("Admin12"));
        TVELUser theirUsers(*asAccount);
        const auto grant = [&] {
            theirUsers.SaveServerUser("KT_UGRANTEE", "Grant12", "OSTUSER", "Gans", "", false);
        };
        if (c.admin) {
            EXPECT_NO_THROW(grant());
            EXPECT_TRUE(test::holdsProgramRole(file_, "KT_UGRANTEE"));
            EXPECT_EQ(login("KT_UGRANTEE", "Grant12"), LoginOutcome::ReadsThroughRole);
        } else {
            EXPECT_THROW(grant(), data::DbError);
        }
    }
}

TEST_F(VELUserTest, AFailedGrantRaisesAndTheAccountChangeStays) {
    connection_.logInAs(QString::fromStdString(test::serverSetting("FB_OST_USER")),
                        QString::fromStdString(test::serverSetting("FB_OST_PASSWORD")));
    EXPECT_THROW(users_.SaveServerUser("KT_UNEW", "Geheim7", "OSTUSER", "Neu", "", false),
                 data::DbError);
    EXPECT_TRUE(users_.ServerUserExists("KT_UNEW"));
    EXPECT_EQ(login("KT_UNEW", "Geheim7"), LoginOutcome::LoggedInWithoutRole);
}

TEST_F(VELUserTest, DeletingRemovesTheAccountAndAMissingOneIsNoError) {
    users_.SaveServerUser("KT_UDEL", "Delete1", "OSTUSER", "Weg", "", false);
    EXPECT_TRUE(users_.DeleteServerUser("kt_udel"));
    EXPECT_FALSE(users_.ServerUserExists("KT_UDEL"));
    EXPECT_EQ(login("KT_UDEL", "Delete1"), LoginOutcome::Refused);
    EXPECT_TRUE(users_.DeleteServerUser("KT_UDEL"));
}

TEST_F(VELUserTest, NamesAreStoredInUpperCaseAndQuotedInTheGrant) {
    for (const QString name : {"kt_ulower", "Trigger"}) { // TRIGGER is a reserved word
        SCOPED_TRACE(name.toStdString());
        users_.SaveServerUser(name, "Upper12", "OSTUSER", "Klein", "", false);
        EXPECT_TRUE(test::accountNames(file_, name.toUpper()).has_value());
        EXPECT_TRUE(users_.ServerUserExists(name.toUpper()));
        EXPECT_TRUE(test::holdsProgramRole(file_, name.toUpper()));
        EXPECT_EQ(login(name, "Upper12"), LoginOutcome::ReadsThroughRole);
    }
}

// The server of this connection cannot be reached: whatever tried would fail with a
// database error, so an EInvalidUserName shows that nothing was tried.
class VELUserNameTest : public testing::TestWithParam<const char*> {
protected:
    static inline const std::string noDatabase = "/nonexistent.fdb";
    test::ProgramConnection unreachable_{noDatabase, "localhost/1"};
    TVELUser users_{*unreachable_};
};

TEST_P(VELUserNameTest, IsRefusedBeforeAnythingReachesTheServer) {
    const QString name = QString::fromUtf8(GetParam());
    EXPECT_THROW(users_.ServerUserExists(name), EInvalidUserName);
    EXPECT_THROW(users_.DeleteServerUser(name), EInvalidUserName);
    try {
        users_.SaveServerUser(name, "Geheim7", "OSTUSER", "Name", "", true);
        FAIL() << "saved";
    } catch (const EInvalidUserName& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam()));
        EXPECT_THAT(e.what(), testing::HasSubstr("a-z"));
    }
}

INSTANTIATE_TEST_SUITE_P(Illegal, VELUserNameTest,
                         testing::Values("kt-u", "kt u", "KT_U\" to PUBLIC --", "Müller", "kt.u",
                                         "kt_u\n", "kt_u;", "\"KT_U\""));

TEST(VELUserUnreachableTest, ALegalNameGoesToTheServer) {
    test::ProgramConnection unreachable("/nonexistent.fdb", "localhost/1");
    TVELUser users(*unreachable);
    EXPECT_THROW(users.ServerUserExists("KT_U"), data::DbError);
    EXPECT_THROW(users.SaveServerUser("KT_U", "Geheim7", "OSTUSER", "N", "", false), data::DbError);
}

TEST(VELUserUnreachableTest, AnEmptyNameHasNoAccountAndCannotBeSaved) {
    test::ProgramConnection unreachable("/nonexistent.fdb", "localhost/1");
    TVELUser users(*unreachable);
    EXPECT_FALSE(users.ServerUserExists(""));
    EXPECT_TRUE(users.DeleteServerUser(""));
    EXPECT_THROW(users.SaveServerUser("", "Geheim7", "OSTUSER", "N", "", false), EInvalidUserName);
}

} // namespace
