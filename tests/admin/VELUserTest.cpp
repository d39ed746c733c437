// Server accounts: creating, changing and deleting them, both through the logged-in
// administrator's own user-administration right and through the service manager as the
// server administrator; the role grant on the program's connection, accounts that are not the
// program's, renaming together with the record, and names that must never reach the server.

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
// Lets googletest print a LoginOutcome by name in failure messages. It is found through
// argument-dependent lookup because it sits in the enum's namespace.
void PrintTo(LoginOutcome outcome, std::ostream* os) {
    *os << toString(outcome);
}
} // namespace kestova::test

namespace {

// How the logged-in administrator reaches the accounts.
enum class Way { OwnRight, ServiceManager };

// Names each instantiation after its way, so test names end in /OwnRight or /ServiceManager.
std::string wayName(const testing::TestParamInfo<Way>& info) {
    return info.param == Way::OwnRight ? "OwnRight" : "ServiceManager";
}

// Administrators the tests log in as: one holding the user-administration right, one
// holding only the program's role with admin option.
constexpr auto Keeper = "KT_KEEPER";
// These passwords go to the server as typed, because SetUpTestSuite creates these accounts by SQL
// directly; logInAs receives the same plain strings.
constexpr auto KeeperPassword = "Keeper12";
constexpr auto Clerk = "KT_CLERK";
constexpr auto ClerkPassword = "Clerk123";

// Each test runs once per way. SetUpTestSuite creates the database and both administrators once,
// and SetUp logs the fixture's connection_ in as one of them and clears the accounts the tests
// make.
class VELUserTest : public testing::TestWithParam<Way> {
protected:
    // Keeper gets the admin role of the security database, RDB$ADMIN in this database and OSTUSER
    // with admin option; Clerk gets only OSTUSER with admin option. The PERSONAL rows make KT_UPW,
    // KT_UGRANT and KT_UDEL accounts of the program, so changing or deleting them is allowed.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("vel_user");
        sql(std::string("create or alter user ") + Keeper + " password '" + KeeperPassword +
            "' grant admin role");
        sql(std::string("grant RDB$ADMIN to ") + Keeper);
        sql(std::string("grant OSTUSER to ") + Keeper + " with admin option");
        sql(std::string("create or alter user ") + Clerk + " password '" + ClerkPassword + "'");
        sql(std::string("grant OSTUSER to ") + Clerk + " with admin option");
        // Accounts the tests change or delete after creating them must be users of the
        // program.
        for (const QString name : {"KT_UPW", "KT_UGRANT", "KT_UDEL"}) {
            test::addPersonalRow(file_, name, "Person");
        }
    }

    static void TearDownTestSuite() {
        test::forgetAccount(file_, Keeper);
        test::forgetAccount(file_, Clerk);
    }

    void SetUp() override {
        if (GetParam() == Way::OwnRight) {
            connection_.logInAs(Keeper, KeeperPassword);
            // Never needed on this way: with it wrong, any use of it fails.
            users_.FB_Security.password = "not-the-password";
        } else {
            connection_.logInAs(Clerk, ClerkPassword);
        }
        // Drops leftover accounts, returns to password scheme 0 and removes the PERSONAL rows that
        // single tests add: KT_UROW, KT_UOLD, KT_UNEW1, KT_UADM, and the 'sysdba' row made by
        // renaming.
        dropAll();
        sql("update ZO$SYSTEMINFO set PASSWORD_SCHEME = 0");
        sql("delete from PERSONAL where upper(USERNAME) in "
            "('KT_UROW', 'KT_UOLD', 'KT_UNEW1', 'KT_UADM', 'SYSDBA')");
    }
    void TearDown() override { dropAll(); }

    // This program's accounts, dropped before and after every test.
    static inline const QStringList accounts_ = {
        "KT_UNEW",   "KT_UPW",  "KT_UADM",   "KT_UPLAIN", "KT_UGRANT", "KT_UDEL", "KT_UDEF",
        "KT_ULOWER", "TRIGGER", "KT_UALIEN", "KT_UROW",   "KT_UOLD",   "KT_UNEW1"};
    static void dropAll() {
        for (const QString& name : accounts_) {
            test::forgetAccount(file_, name);
        }
    }

    static LoginOutcome login(const QString& user, const QString& password) {
        return test::tryLogin(file_, user, password);
    }

    // Every statement runs as SYSDBA in its own attachment and is committed at once, so the code
    // under test sees it immediately.
    static void sql(const std::string& statement, const std::vector<data::DbValue>& params = {}) {
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto transaction = attachment.startTransaction();
        transaction.execute(statement, params);
        transaction.commit();
    }

    // What saving the record does: the stored row takes the new name (a new row for a
    // new user), or the save fails.
    static std::function<void()> recordSave(const QString& savedName, const QString& newName,
                                            bool succeeds) {
        // Captures by value, so the callback still holds its names whenever
        // SaveServerUserWithRecord calls it. It throws DbError to stand for a failed record save.
        // An empty savedName means a new user and adds a row; otherwise the row is renamed,
        // matching the name in any letter case.
        return [=] {
            if (!succeeds) {
                throw data::DbError("the record could not be saved");
            }
            if (savedName.isEmpty()) {
                test::addPersonalRow(file_, newName, "Neu");
            } else {
                sql("update PERSONAL set USERNAME = ? where upper(USERNAME) = upper(?)",
                    {newName.toStdString(), savedName.toStdString()});
            }
        };
    }

    // The argument order follows SaveServerUser: name, password, role, last name ("Neu"), first
    // name (empty) and admin (false).
    static UserAccount account(const QString& name, const QString& password) {
        return {name, password, "OSTUSER", "Neu", "", false};
    }

    static inline std::string file_;
    // Reads the static file_, which SetUpTestSuite has set before any test object is built.
    test::ProgramConnection connection_{file_};
    // Must stay declared after connection_, because it is built from it.
    TVELUser users_{*connection_};
};

// FB_Security comes from the connection's server and client library, with SYSDBA and the server's
// configured password as the service-manager login.
TEST_P(VELUserTest, TakesServerAndLibraryFromTheConnection) {
    const TVELUser users(*connection_);
    EXPECT_EQ(users.FB_Security.server, "localhost/" + std::to_string(test::serverPort()));
    EXPECT_EQ(users.FB_Security.clientLibrary, connection_->LibraryName().toStdString());
    EXPECT_EQ(users.FB_Security.user, "SYSDBA");
    EXPECT_EQ(users.FB_Security.password, test::serverSetting("FB_SYSDBA_PASSWORD"));
}

// Passwords are case-sensitive, and the names arrive as first, middle and last, with the middle
// left empty. KT_UPLAIN is never created here, so it shows that the role check does not simply
// answer yes.
TEST_P(VELUserTest, NewAccountLogsInWithTheDerivedPasswordAndReadsThroughTheRole) {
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

// The server holds only ServerPassword(typed). A connection with the typed text is refused, and
// one with the derived text succeeds.
TEST_P(VELUserTest, TheServerNeverSeesTheTypedPassword) {
    users_.SaveServerUser("KT_UPW", "Geheim7", "OSTUSER", "Berg", "", false);
    data::ConnectParams params = test::staffParams(file_);
    params.user = "KT_UPW";
    params.password = "Geheim7";
    EXPECT_THROW(data::FbAttachment::connect(params), data::DbError);
    params.password = data::ServerPassword("Geheim7").toStdString();
    EXPECT_NO_THROW(data::FbAttachment::connect(params));
}

// Under scheme 1 the raw password is StrongServerPassword(account, typed), and the login helper's
// form is refused. KT_UPW first gets the default password and then a typed one, so the change path
// is covered as well as creation.
TEST_P(VELUserTest, UnderTheStrongSchemeNewAndChangedPasswordsAreDerivedStrongly) {
    sql("update ZO$SYSTEMINFO set PASSWORD_SCHEME = 1");
    users_.SaveServerUser("KT_UNEW", "Geheim7", "OSTUSER", "Neu", "", false);
    users_.SaveServerUser("KT_UPW", "", "OSTUSER", "Berg", "", false); // the default password
    users_.SaveServerUser("KT_UPW", "Zweites2", "OSTUSER", "Berg", "", false);
    for (const auto& [account, typed] : {std::pair{"KT_UNEW", "Geheim7"}, {"KT_UPW", "Zweites2"}}) {
        EXPECT_TRUE(
            test::logsInWithRawPassword(file_, account, data::StrongServerPassword(account, typed)))
            << account;
        EXPECT_EQ(login(account, typed), LoginOutcome::Refused) << account;
    }
}

// An empty password leaves the previous one working, as the second step shows with erstes1 refused
// and zweites2 accepted. The middle name "kept" survives each step because the account is changed,
// never recreated.
TEST_P(VELUserTest, SavingAnExistingAccountChangesItsPasswordOrKeepsAnEmptyOne) {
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

TEST_P(VELUserTest, NewAccountWithoutPasswordGetsTheDefault) {
    // The default password is six digits, and an empty password on a new account logs in with it.
    EXPECT_EQ(TVELUser::DefaultPassword().size(), 6);
    EXPECT_THAT(TVELUser::DefaultPassword().toStdString(), testing::MatchesRegex("[0-9]+"));
    users_.SaveServerUser("KT_UDEF", "", "OSTUSER", "Default", "", false);
    EXPECT_EQ(login("KT_UDEF", TVELUser::DefaultPassword()), LoginOutcome::ReadsThroughRole);
}

// KT_UADM, saved with admin true, may grant OSTUSER to KT_UGRANT; KT_UPLAIN may not, and its
// attempt raises DbError. Both log in with ServerPassword("Admin12"), because that is what the
// server holds.
TEST_P(VELUserTest, OnlyAnAdministratorMayGrantTheRoleToOthers) {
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
            theirUsers.SaveServerUser("KT_UGRANT", "Grant12", "OSTUSER", "Gans", "", false);
        };
        if (c.admin) {
            EXPECT_NO_THROW(grant());
            EXPECT_TRUE(test::holdsProgramRole(file_, "KT_UGRANT"));
            EXPECT_EQ(login("KT_UGRANT", "Grant12"), LoginOutcome::ReadsThroughRole);
        } else {
            EXPECT_THROW(grant(), data::DbError);
        }
    }
}

// On the staff connection the account is created with the correct SYSDBA password, but the grant
// is refused. The exception is raised while the account stays behind, able to log in but without
// the role.
TEST_P(VELUserTest, AFailedGrantRaisesAndTheAccountChangeStays) {
    // A member of staff holds the role, but may not pass it on.
    const data::ConnectParams staff = test::staffParams(file_);
    connection_.logInAs(QString::fromStdString(staff.user), QString::fromStdString(staff.password));
    users_.FB_Security.password = test::serverSetting("FB_SYSDBA_PASSWORD"); // staff has no right
    EXPECT_THROW(users_.SaveServerUser("KT_UNEW", "Geheim7", "OSTUSER", "Neu", "", false),
                 data::DbError);
    EXPECT_TRUE(users_.ServerUserExists("KT_UNEW"));
    EXPECT_EQ(login("KT_UNEW", "Geheim7"), LoginOutcome::LoggedInWithoutRole);
}

// Deleting is case-insensitive: "kt_udel" removes KT_UDEL. Deleting an account that no longer
// exists still returns true.
TEST_P(VELUserTest, DeletingRemovesTheAccountAndAMissingOneIsNoError) {
    users_.SaveServerUser("KT_UDEL", "Delete1", "OSTUSER", "Weg", "", false);
    EXPECT_TRUE(users_.DeleteServerUser("kt_udel"));
    EXPECT_FALSE(users_.ServerUserExists("KT_UDEL"));
    EXPECT_EQ(login("KT_UDEL", "Delete1"), LoginOutcome::Refused);
    EXPECT_TRUE(users_.DeleteServerUser("KT_UDEL"));
}

TEST_P(VELUserTest, NamesAreStoredInUpperCaseAndQuotedInTheGrant) {
    // Each name is stored in upper case, and "Trigger" only gets through the grant if the name is
    // quoted there.
    for (const QString name : {"kt_ulower", "Trigger"}) { // TRIGGER is a reserved word
        SCOPED_TRACE(name.toStdString());
        users_.SaveServerUser(name, "Upper12", "OSTUSER", "Klein", "", false);
        EXPECT_TRUE(test::accountNames(file_, name.toUpper()).has_value());
        EXPECT_TRUE(users_.ServerUserExists(name.toUpper()));
        EXPECT_TRUE(test::holdsProgramRole(file_, name.toUpper()));
        EXPECT_EQ(login(name, "Upper12"), LoginOutcome::ReadsThroughRole);
    }
}

// SYSDBA and OST in any letter case, and an account with no PERSONAL row, are not owned. Saving
// throws EForeignAccount naming the name as typed, and deleting returns false. Password, names and
// role grant all stay as they were.
TEST_P(VELUserTest, ReservedAndForeignAccountsAreNeverTouched) {
    test::createForeignAccount(file_, "KT_UALIEN", "Fremd123");
    const QString sysdba = QString::fromStdString(test::serverSetting("FB_SYSDBA_PASSWORD"));
    const QString ost = QString::fromStdString(test::serverSetting("FB_OST_PASSWORD"));
    const struct {
        QString name, account, password;
    } cases[] = {{"sysdba", "SYSDBA", sysdba},
                 {"SysDba", "SYSDBA", sysdba},
                 {"ost", "OST", ost},
                 {"OST", "OST", ost},
                 {"KT_UALIEN", "KT_UALIEN", "Fremd123"},
                 {"kt_uAlien", "KT_UALIEN", "Fremd123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto namesBefore = test::accountNames(file_, c.account);
        ASSERT_TRUE(namesBefore.has_value());
        EXPECT_FALSE(users_.OwnsServerUser(c.name));
        try {
            users_.SaveServerUser(c.name, "Geheim7", "OSTUSER", "Übernahme", "Ü", true);
            ADD_FAILURE() << "saved";
        } catch (const EForeignAccount& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.name.toStdString()));
        }
        EXPECT_FALSE(users_.DeleteServerUser(c.name));
        EXPECT_TRUE(test::logsInWithRawPassword(file_, c.account, c.password));
        EXPECT_EQ(login(c.account, "Geheim7"), LoginOutcome::Refused);
        EXPECT_EQ(test::accountNames(file_, c.account), namesBefore);
    }
    EXPECT_FALSE(test::holdsProgramRole(file_, "KT_UALIEN"));
}

// No account yet counts as ours. Once it exists without a PERSONAL row (SetUp deleted KT_UROW's),
// it is foreign. A row holding the name in any letter case makes it ours again for changes and
// deletion.
TEST_P(VELUserTest, AnExistingAccountIsOursOnlyWhileAPersonalRowHoldsItsName) {
    EXPECT_TRUE(users_.OwnsServerUser("KT_UROW")); // no account yet: ours to create
    users_.SaveServerUser("KT_UROW", "Erstes1", "OSTUSER", "Reihe", "", false);
    EXPECT_FALSE(users_.OwnsServerUser("KT_UROW"));
    EXPECT_THROW(users_.SaveServerUser("KT_UROW", "Zweites2", "OSTUSER", "Reihe", "", false),
                 EForeignAccount);
    EXPECT_FALSE(users_.DeleteServerUser("KT_UROW"));
    EXPECT_EQ(login("KT_UROW", "Erstes1"), LoginOutcome::ReadsThroughRole);

    test::addPersonalRow(file_, "kt_uRow", "Reihe");
    EXPECT_TRUE(users_.OwnsServerUser("KT_UROW"));
    EXPECT_TRUE(users_.SaveServerUser("KT_UROW", "Zweites2", "OSTUSER", "Reihe", "", false));
    EXPECT_EQ(login("KT_UROW", "Erstes1"), LoginOutcome::Refused);
    EXPECT_EQ(login("KT_UROW", "Zweites2"), LoginOutcome::ReadsThroughRole);
    EXPECT_TRUE(users_.DeleteServerUser("KT_UROW"));
    EXPECT_FALSE(users_.ServerUserExists("KT_UROW"));
}

// Trace of "renamed": KT_UOLD is created with the middle name "kept", and the record rename
// succeeds. KT_UNEW1 then logs in with Neues12 while KT_UOLD is gone. "renaming fails" throws
// DbError, KT_UOLD still logs in and KT_UNEW1 was never made. "letter case changed" changes the
// same account in place, so "kept" survives and only Neues12 works.
TEST_P(VELUserTest, SavingWithTheRecordReplacesTheOldAccountOnlyOnceTheRecordIsSaved) {
    const struct {
        const char* what;
        QString savedName, newName;
        bool recordSaves;
        bool oldPasswordWorks, newPasswordWorks, newAccountExists;
    } cases[] = {
        {"renamed", "KT_UOLD", "KT_UNEW1", true, false, true, true},
        {"renaming fails", "KT_UOLD", "KT_UNEW1", false, true, false, false},
        {"letter case changed", "kt_uold", "KT_UOLD", true, false, true, true},
        {"new user", "", "KT_UNEW1", true, false, true, true},
        {"new user fails", "", "KT_UNEW1", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dropAll();
        sql("delete from PERSONAL where upper(USERNAME) in ('KT_UOLD', 'KT_UNEW1')");
        if (!c.savedName.isEmpty()) {
            users_.SaveServerUser(c.savedName, "Altes12", "OSTUSER", "Alt", "", false);
            test::addPersonalRow(file_, c.savedName, "Alt");
            test::markAccount(file_, c.savedName.toUpper(), "kept");
        }
        const auto save = [&] {
            users_.SaveServerUserWithRecord(c.savedName, account(c.newName, "Neues12"),
                                            recordSave(c.savedName, c.newName, c.recordSaves));
        };
        if (c.recordSaves) {
            EXPECT_NO_THROW(save());
        } else {
            EXPECT_THROW(save(), data::DbError);
        }
        EXPECT_EQ(users_.ServerUserExists(c.newName), c.newAccountExists);
        EXPECT_EQ(login(c.newName, "Neues12") == LoginOutcome::ReadsThroughRole,
                  c.newPasswordWorks);
        if (!c.savedName.isEmpty()) {
            EXPECT_EQ(login(c.savedName, "Altes12") == LoginOutcome::ReadsThroughRole,
                      c.oldPasswordWorks);
            // The old account must survive when its password still works, or when only the letter
            // case changed, because then it is the same account.
            const bool oldAccountKept = c.oldPasswordWorks || c.savedName.toUpper() == c.newName;
            EXPECT_EQ(users_.ServerUserExists(c.savedName), oldAccountKept);
            if (oldAccountKept) { // changed in place, never created anew
                EXPECT_EQ(test::accountNames(file_, c.savedName.toUpper())->middle, "kept");
            }
        }
    }
}

// The grant fails before the record callback runs, so recordSaved stays false and no KT_UNEW1
// account is left behind.
TEST_P(VELUserTest, AFailedGrantWithTheRecordLeavesNoAccountAndSavesNoRecord) {
    const data::ConnectParams staff = test::staffParams(file_);
    connection_.logInAs(QString::fromStdString(staff.user), QString::fromStdString(staff.password));
    users_.FB_Security.password = test::serverSetting("FB_SYSDBA_PASSWORD"); // staff has no right
    bool recordSaved = false;
    EXPECT_THROW(users_.SaveServerUserWithRecord("", account("KT_UNEW1", "Geheim7"),
                                                 [&] { recordSaved = true; }),
                 data::DbError);
    EXPECT_FALSE(recordSaved);
    EXPECT_FALSE(users_.ServerUserExists("KT_UNEW1"));
}

// Renaming a user to sysdba throws EForeignAccount before the record is saved, and KT_UOLD keeps
// its password. A row already named 'sysdba' can still be renamed away without touching SYSDBA's
// password.
TEST_P(VELUserTest, ARecordNeverTakesOverNorDeletesAReservedAccount) {
    const QString sysdba = QString::fromStdString(test::serverSetting("FB_SYSDBA_PASSWORD"));
    users_.SaveServerUser("KT_UOLD", "Altes12", "OSTUSER", "Alt", "", false);
    test::addPersonalRow(file_, "KT_UOLD", "Alt");
    bool recordSaved = false;
    EXPECT_THROW(users_.SaveServerUserWithRecord("KT_UOLD", account("sysdba", "Geheim7"),
                                                 [&] { recordSaved = true; }),
                 EForeignAccount);
    EXPECT_FALSE(recordSaved);
    EXPECT_EQ(login("KT_UOLD", "Altes12"), LoginOutcome::ReadsThroughRole);

    // A row that carries the administrator's name (left by an older version) is renamed
    // to a real user of its own; the administrator's account stays as it is.
    sql("update PERSONAL set USERNAME = 'sysdba' where USERNAME = 'KT_UOLD'");
    users_.SaveServerUserWithRecord("sysdba", account("KT_UNEW1", "Neues12"),
                                    recordSave("sysdba", "KT_UNEW1", true));
    EXPECT_TRUE(test::logsInWithRawPassword(file_, "SYSDBA", sysdba));
    EXPECT_EQ(login("KT_UNEW1", "Neues12"), LoginOutcome::ReadsThroughRole);
    sql("delete from PERSONAL where USERNAME = 'KT_UNEW1'");
}

INSTANTIATE_TEST_SUITE_P(Ways, VELUserTest, testing::Values(Way::OwnRight, Way::ServiceManager),
                         wayName);

// Both halves of Firebird's user-administration right: the admin role of the security
// database and RDB$ADMIN in this one.
struct UserAdministration {
    bool securityDatabase = false;
    bool database = false;
    bool operator==(const UserAdministration&) const = default;
};

// Checks the two halves separately: the sec$admin flag in sec$users, and any RDB$ADMIN row in
// rdb$user_privileges. The name is compared exactly as given, so callers pass it in upper case.
UserAdministration userAdministration(const std::string& file, const char* account) {
    const QString name = QString::fromLatin1(account);
    return {test::numberAsSysdba(file, "select count(*) from sec$users where sec$user_name = '" +
                                           name + "' and sec$admin") == 1,
            test::numberAsSysdba(file, "select count(*) from rdb$user_privileges where "
                                       "rdb$user = '" +
                                           name + "' and rdb$relation_name = 'RDB$ADMIN'") > 0};
}

void PrintTo(const UserAdministration& right, std::ostream* os) {
    *os << "{security database " << right.securityDatabase << ", database " << right.database
        << "}";
}

// Reuses the fixture, but is instantiated with OwnRight only, because its checks need Keeper's
// right.
class VELUserOwnRightTest : public VELUserTest {
protected:
    // Logs in as that account, with the server administrator's password wrong.
    struct LoggedIn {
        // Logs in with ServerPassword(typed), since that is what the server holds. The wrong
        // SYSDBA password leaves the account's own right as the only way a save can succeed.
        LoggedIn(const std::string& file, const QString& account, const QString& typed)
            : connection(file) {
            connection.logInAs(account, data::ServerPassword(typed));
            users.FB_Security.password = "not-the-password";
        }
        test::ProgramConnection connection;
        TVELUser users{*connection};
    };
};

// Trace: admin true gives both halves. That administrator creates KT_UPLAIN, which gets neither
// half. Saving KT_UADM with admin false removes both, so its next attempt falls back to the
// service manager and fails. Deleting an administrator also clears both halves.
TEST_P(VELUserOwnRightTest, AdministratorsGetTheRightKeepAccountsInTurnAndLoseItAgain) {
    const UserAdministration full{true, true}, none{false, false};
    test::addPersonalRow(file_, "KT_UADM", "Adam");
    users_.SaveServerUser("KT_UADM", "Admin12", "OSTUSER", "Adam", "", true);
    EXPECT_EQ(userAdministration(file_, "KT_UADM"), full);
    {
        LoggedIn admin(file_, "KT_UADM", "Admin12");
        EXPECT_NO_THROW(
            admin.users.SaveServerUser("KT_UPLAIN", "Plain12", "OSTUSER", "Plain", "", false));
        EXPECT_EQ(userAdministration(file_, "KT_UPLAIN"), none);
        EXPECT_EQ(login("KT_UPLAIN", "Plain12"), LoginOutcome::ReadsThroughRole);
    }
    users_.SaveServerUser("KT_UADM", "", "OSTUSER", "Adam", "", false);
    EXPECT_EQ(userAdministration(file_, "KT_UADM"), none);
    {
        LoggedIn former(file_, "KT_UADM", "Admin12"); // back to the service manager
        EXPECT_THROW(former.users.SaveServerUser("KT_UNEW", "Neu1234", "OSTUSER", "N", "", false),
                     data::DbError);
    }
    // A deleted administrator leaves no right for the next account of the name.
    users_.SaveServerUser("KT_UADM", "", "OSTUSER", "Adam", "", true);
    EXPECT_TRUE(users_.DeleteServerUser("KT_UADM"));
    EXPECT_EQ(userAdministration(file_, "KT_UADM"), none);
}

INSTANTIATE_TEST_SUITE_P(Ways, VELUserOwnRightTest, testing::Values(Way::OwnRight), wayName);

class VELUserServiceManagerTest : public VELUserTest {};

// With a wrong SYSDBA password the save raises DbError. With the right one, an administrator made
// through the service manager still gets neither half of the right.
TEST_P(VELUserServiceManagerTest, WithoutTheRightTheServerAdministratorsPasswordIsUsed) {
    users_.FB_Security.password = "not-the-password";
    EXPECT_THROW(users_.SaveServerUser("KT_UNEW", "Neu1234", "OSTUSER", "N", "", false),
                 data::DbError);
    // Nor does an administrator made this way get the right.
    users_.FB_Security.password = test::serverSetting("FB_SYSDBA_PASSWORD");
    users_.SaveServerUser("KT_UADM", "Admin12", "OSTUSER", "Adam", "", true);
    EXPECT_EQ(userAdministration(file_, "KT_UADM"), (UserAdministration{false, false}));
}

INSTANTIATE_TEST_SUITE_P(Ways, VELUserServiceManagerTest, testing::Values(Way::ServiceManager),
                         wayName);

// The server of this connection cannot be reached: whatever tried would fail with a
// database error, so an EInvalidUserName shows that nothing was tried.
class VELUserNameTest : public testing::TestWithParam<const char*> {
protected:
    // Neither this file nor port 1 on localhost can be reached, so any call that gets as far as
    // the server raises DbError.
    static inline const std::string noDatabase = "/nonexistent.fdb";
    test::ProgramConnection unreachable_{noDatabase, "localhost/1"};
    TVELUser users_{*unreachable_};
};

// Each illegal name is refused by all three calls. The message quotes the name and states the
// allowed characters, including the range a-z.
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

// The values cover a hyphen, a space, a quote followed by SQL text, a non-ASCII letter, a dot, a
// trailing newline, a semicolon and a name already in quotes.
INSTANTIATE_TEST_SUITE_P(Illegal, VELUserNameTest,
                         testing::Values("kt-u", "kt u", "KT_U\" to PUBLIC --", "Müller", "kt.u",
                                         "kt_u\n", "kt_u;", "\"KT_U\""));

// A legal name passes the check and then fails on the unreachable server with DbError, not
// EInvalidUserName.
TEST(VELUserUnreachableTest, ALegalNameGoesToTheServer) {
    test::ProgramConnection unreachable("/nonexistent.fdb", "localhost/1");
    TVELUser users(*unreachable);
    EXPECT_THROW(users.ServerUserExists("KT_U"), data::DbError);
    EXPECT_THROW(users.SaveServerUser("KT_U", "Geheim7", "OSTUSER", "N", "", false), data::DbError);
}

// Neither lookup nor delete reaches the server for an empty name: no account exists and deleting
// succeeds. Saving it throws EInvalidUserName.
TEST(VELUserUnreachableTest, AnEmptyNameHasNoAccountAndCannotBeSaved) {
    test::ProgramConnection unreachable("/nonexistent.fdb", "localhost/1");
    TVELUser users(*unreachable);
    EXPECT_FALSE(users.ServerUserExists(""));
    EXPECT_TRUE(users.DeleteServerUser(""));
    EXPECT_THROW(users.SaveServerUser("", "Geheim7", "OSTUSER", "N", "", false), EInvalidUserName);
}

} // namespace
