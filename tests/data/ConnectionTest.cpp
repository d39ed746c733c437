// The connection: where its settings come from, its two transactions, logging in.

#include "data/FbClient.h"
#include "data/FixedSecrets.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <dlfcn.h>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using namespace kestova;
using namespace kestova::data;

namespace {

// Creates the parent folders first; the ASSERT_TRUE returns only from this helper, so a test
// calling it goes on after a failed open.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Redirects the clinic-wide setting and $ProgramFiles into a temporary folder.
class IniSearchTest : public testing::Test {
protected:
    // System-scope INI files of QSettings now live under the temporary etc folder, and
    // $ProgramFiles points at the temporary programs folder, so the search only sees files under
    // root_.
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root_.filePath("etc"));
        qputenv("ProgramFiles", root_.filePath("programs").toUtf8());
    }
    // Removes the file setClinicFolder writes; the rest of root_ goes with the QTemporaryDir when
    // the fixture is destroyed.
    void TearDown() override {
        qunsetenv("ProgramFiles");
        QFile::remove(root_.filePath("etc/MIRTALKO.ini"));
    }
    void setClinicFolder(const QString& folder) {
        // System scope, INI format and the name MIRTALKO give the file etc/MIRTALKO.ini under
        // root_, the one TearDown removes.
        QSettings settings(QSettings::IniFormat, QSettings::SystemScope, "MIRTALKO");
        settings.setValue("PFAD", folder);
    }
    QString path(const QString& relative) const { return root_.filePath(relative); }
    QTemporaryDir root_;
};

// Only the file's existence decides: bin/Mirtal.INI has no [Torvane] section, so every setting
// comes out as its default and the clinic folder's file is not read.
TEST_F(IniSearchTest, FileBesideTheProgramWinsEvenWithoutTheSection) {
    writeFile(path("bin/Mirtal.INI"), "[Other]\nServer=elsewhere\n");
    writeFile(path("clinic/MirtalKO/Mirtal.INI"), "[Torvane]\nServer=clinichost\n");
    setClinicFolder(path("clinic"));
    TZORFBConnect connection;
    connection.ReadSettingsFrom(TZORFBConnect::FindIniFile(path("bin")));
    EXPECT_EQ(connection.IniFileName(), path("bin/Mirtal.INI"));
    // DBName joins the server and the alias with a colon: localhost and ART give localhost:ART.
    EXPECT_EQ(connection.DBName(), "localhost:ART");
    EXPECT_EQ(connection.ServerName(), "localhost");
    EXPECT_EQ(connection.CharSet(), "ISO8859_1");
}

// With nothing in bin, the folder named by PFAD is searched for MirtalKO/Mirtal.INI.
TEST_F(IniSearchTest, SearchOrderFallsBackToClinicFolderThenProgramFiles) {
    writeFile(path("clinic/MirtalKO/Mirtal.INI"), "[Torvane]\nServer=dbhost\nDBAlias=clinic\n");
    setClinicFolder(path("clinic"));
    EXPECT_EQ(TZORFBConnect::FindIniFile(path("bin")), path("clinic/MirtalKO/Mirtal.INI"));

    TZORFBConnect connection;
    connection.ReadSettingsFrom(TZORFBConnect::FindIniFile(path("bin")));
    EXPECT_EQ(connection.DBName(), "dbhost:clinic");
    EXPECT_EQ(connection.ServerName(), "dbhost");

    // Once PFAD names a folder without the file, the path under $ProgramFiles/MirtalKO-DEMO is
    // returned although no file was written there.
    setClinicFolder(path("nowhere"));
    EXPECT_EQ(TZORFBConnect::FindIniFile(path("bin")), path("programs/MirtalKO-DEMO/Mirtal.INI"));
}

// A file that does not exist is no error: every setting keeps its default.
TEST_F(IniSearchTest, MissingFileGivesTheDefaultsAndKeysIgnoreLetterCase) {
    TZORFBConnect connection;
    connection.ReadSettingsFrom(path("none/Mirtal.INI"));
    EXPECT_EQ(connection.DBName(), "localhost:ART");
    EXPECT_EQ(connection.LibraryName(), "libfbclient.so.2");
    EXPECT_EQ(connection.AliasName(), "art");
    EXPECT_EQ(connection.UserName(), "ost");
    EXPECT_EQ(connection.RoleName(), "ostuser");

    // A comment line, a section name in capitals, keys in any letter case and spaces around '='
    // are all accepted; the server db1/3055 and the alias Kl give db1/3055:Kl.
    writeFile(path("case/Mirtal.INI"), "; clinic server\n[TORVANE]\nserver = "
                                       "db1/3055\ndbalias=Kl\nclientlib=libx.so\ncharset=UTF8\n");
    connection.ReadSettingsFrom(path("case/Mirtal.INI"));
    EXPECT_EQ(connection.DBName(), "db1/3055:Kl");
    EXPECT_EQ(connection.LibraryName(), "libx.so");
    EXPECT_EQ(connection.AliasName(), "Kl");
    EXPECT_EQ(connection.CharSet(), "UTF8");
}

// The compiled-in passwords must equal those the test server was set up with; each plain text, one
// character, twenty characters or empty, enciphers to 40 characters and back, and text that is no
// cipher, such as XYZ, deciphers to an empty string.
TEST(FixedSecretsTest, PasswordsMatchTheServerSetUpAndRoundTrip) {
    EXPECT_EQ(fixedUserPassword().toStdString(), test::serverSetting("FB_OST_PASSWORD"));
    EXPECT_EQ(serverAdminPassword().toStdString(), test::serverSetting("FB_SYSDBA_PASSWORD"));
    for (const QString& plain : {QString("a"), QString("exactly20characters!"), QString()}) {
        const QString cipher = encipherSecret(plain);
        EXPECT_EQ(cipher.size(), 40);
        EXPECT_EQ(decipherSecret(cipher), plain);
    }
    EXPECT_EQ(decipherSecret("XYZ"), QString());
}

// ------------------------------------------------------------------ against the server

class ConnectionTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("connection"); }

    // A connection of the program pointed at the test database by an INI file.
    std::unique_ptr<TZORFBConnect> connectionForTestDatabase() {
        // Each call builds a new connection from the suite's database file; the test owns it
        // through the unique_ptr.
        return test::programConnection(file_);
    }

    static inline std::string file_;
    // A folder of its own per test for the INI and secrets files the tests write.
    QTemporaryDir dir_;
};

TEST_F(ConnectionTest, FirstUseConnectsAsTheFixedUserWithBothTransactionsRunning) {
    // Nothing is connected until a transaction's handle is asked for; that one call connects and
    // starts the read and the write transaction together.
    auto connection = test::programConnectionBeforeLogin(file_);
    EXPECT_FALSE(connection->Connected());
    auto& tx = connection->Read_Transaction.handle();
    EXPECT_TRUE(connection->Connected());
    EXPECT_TRUE(connection->Read_Transaction.Active());
    EXPECT_TRUE(connection->write_Transaction.Active());
    EXPECT_EQ(toText(tx.scalar(
                  "select trim(current_user) || '/' || trim(current_role) from rdb$database")),
              "OST/NONE"); // asks for the role, which the fixed account does not hold
}

// Commit and Rollback each end the write transaction and start it again, so both stay active; the
// later rollback leaves the committed row in place, as the final count of 1 shows.
TEST_F(ConnectionTest, BothTransactionsAreActiveAgainAfterACommitOrRollback) {
    auto connection = connectionForTestDatabase();
    connection->setConnected(true);
    connection->write_Transaction.handle().execute(
        "insert into DAYINFO (DA_DATE, DA_TEXT) values (current_date, 'commit test')");
    connection->write_Transaction.Commit();
    EXPECT_TRUE(connection->write_Transaction.Active());
    EXPECT_TRUE(connection->Read_Transaction.Active());
    connection->write_Transaction.Rollback();
    EXPECT_TRUE(connection->write_Transaction.Active());
    EXPECT_TRUE(connection->Read_Transaction.Active());
    // The read transaction is read committed: it sees the committed row at once.
    EXPECT_EQ(toInt(connection->Read_Transaction.handle().scalar(
                  "select count(*) from DAYINFO where DA_TEXT = 'commit test'")),
              1);
}

// No explicit connect: the write handle connects on first use. After the disconnect the row is
// counted through a handle that connects again, and the count of 1 shows the disconnect committed
// it.
TEST_F(ConnectionTest, DisconnectCommitsBothTransactions) {
    auto connection = connectionForTestDatabase();
    connection->write_Transaction.handle().execute(
        "insert into DAYINFO (DA_DATE, DA_TEXT) values (current_date, 'kept at disconnect')");
    connection->setConnected(false);
    EXPECT_FALSE(connection->Read_Transaction.Active());
    EXPECT_FALSE(connection->write_Transaction.Active());
    EXPECT_EQ(toInt(connection->Read_Transaction.handle().scalar(
                  "select count(*) from DAYINFO where DA_TEXT = 'kept at disconnect'")),
              1);
}

// Open reports a failed login by staying closed, while setConnected(true) raises DbError; neither
// leaves the connection open, and with the right password Open succeeds on the same object.
TEST_F(ConnectionTest, OpenWithAWrongPasswordStaysClosedWithoutRaising) {
    auto connection = connectionForTestDatabase();
    connection->setUserName("ost");
    connection->setPassword("wrong-password");
    EXPECT_NO_THROW(connection->Open());
    EXPECT_FALSE(connection->Connected());
    EXPECT_THROW(connection->setConnected(true), DbError);
    EXPECT_FALSE(connection->Connected());

    connection->setPassword(fixedUserPassword());
    connection->Open();
    EXPECT_TRUE(connection->Connected());
}

// The owners of attachments and transactions can be moved; the server then sees each
// handle ended exactly once, by its last owner.
TEST_F(ConnectionTest, MovedHandlesEndOnceByTheirLastOwner) {
    // Ownership moves to attachment, leaving first closed.
    FbAttachment first = FbAttachment::connect(test::sysdbaParams(file_));
    FbAttachment attachment = std::move(first);
    EXPECT_FALSE(first.isOpen());
    first.close(); // a moved-from owner has nothing to end
    ASSERT_TRUE(attachment.isOpen());

    FbTransaction started = attachment.startTransaction();
    started.execute("insert into DAYINFO (DA_DATE, DA_TEXT) values (current_date, 'moved')");
    // The uncommitted insert goes with the transaction into tx and stays visible through it.
    FbTransaction tx = std::move(started);
    EXPECT_FALSE(started.isActive());
    EXPECT_EQ(toInt(tx.scalar("select count(*) from DAYINFO where DA_TEXT = 'moved'")), 1);

    tx = attachment.startTransaction(); // the transaction replaced is rolled back
    // Counts this attachment's transactions alone; 1 means the replaced one no longer exists on
    // the server.
    const std::string ownTransactions = "select count(*) from MON$TRANSACTIONS where "
                                        "MON$ATTACHMENT_ID = current_connection";
    EXPECT_EQ(toInt(tx.scalar(ownTransactions)), 1);
    EXPECT_EQ(toInt(tx.scalar("select count(*) from DAYINFO where DA_TEXT = 'moved'")), 0);
    tx.commit();
    EXPECT_FALSE(tx.isActive());
}

// A search that would run for minutes stops with the server's error as soon as another
// thread asks; the attachment stays usable.
TEST_F(ConnectionTest, CancellingStopsTheStatementAnotherThreadRuns) {
    FbAttachment attachment = FbAttachment::connect(test::sysdbaParams(file_));
    // The statement runs on another thread over the same attachment; the future yields either the
    // error's message or the fixed text for a statement that finished.
    auto running = std::async(std::launch::async, [&attachment] {
        FbTransaction tx = attachment.startTransaction();
        try {
            // Ten billion steps and a single suspend after the loop: no row arrives until the loop
            // ends, so only a cancel stops it early.
            tx.scalar("execute block returns (n bigint) as begin n = 0; "
                      "while (n < 10000000000) do n = n + 1; suspend; end");
            return std::string("ran to its end");
        } catch (const DbError& error) {
            return std::string(error.what());
        }
    });
    // A request that arrives before the statement runs finds nothing to stop: ask again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Every 100 ms the cancel is sent again, until the thread has finished or 60 seconds have
    // passed.
    while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        attachment.cancelOperation();
    }
    // Still running at the deadline means no cancel took effect.
    ASSERT_EQ(running.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // The server's message for the cancelled statement must contain "cancel".
    EXPECT_NE(running.get().find("cancel"), std::string::npos);
    // A new transaction and query on the same attachment show it survived the cancel.
    FbTransaction tx = attachment.startTransaction();
    EXPECT_EQ(toInt(tx.scalar("select 1 from RDB$DATABASE")), 1);
}

// The INI may name anything as the client library: whatever cannot serve is refused with
// a message that names it and says why, before the program calls into it.
// The private server, like a clinic's set up by the README, demands an encrypted link.
TEST_F(ConnectionTest, TheLinkIsEncryptedAndAWorkstationRefusingEncryptionIsTurnedAway) {
    // Rewrites the same wire.ini on each call: the server with the test port, the test database as
    // alias, UTF8, and the given line, which may be empty.
    const auto iniWith = [&](const QString& wireCrypt) {
        const QString ini = QDir(dir_.path()).filePath("wire.ini");
        QFile out(ini);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QString("[Torvane]\nServer=localhost/%1\nDBAlias=%2\nCHARSET=UTF8\n%3\n")
                      .arg(test::serverPort())
                      .arg(QString::fromStdString(file_), wireCrypt)
                      .toUtf8());
        return ini;
    };
    // No setting, Required and the lower-case enabled all connect, implicitly through handle(),
    // and the server must report the link as encrypted.
    for (const QString setting : {"", "WireCrypt=Required", "WireCrypt=enabled"}) {
        TZORFBConnect connection;
        connection.ReadSettingsFrom(iniWith(setting));
        EXPECT_EQ(toText(connection.Read_Transaction.handle().scalar(
                      "select rdb$get_context('SYSTEM', 'WIRE_ENCRYPTED') from rdb$database")),
                  "TRUE")
            << setting.toStdString();
    }
    // Disabled is a valid value, but the server demands encryption: DbError, and the connection
    // stays closed.
    TZORFBConnect refusing;
    refusing.ReadSettingsFrom(iniWith("WireCrypt=Disabled"));
    EXPECT_THROW(refusing.setConnected(true), DbError);
    EXPECT_FALSE(refusing.Connected());

    // An unknown value is a UsageError rather than a server error, and its message quotes the
    // value.
    TZORFBConnect mistyped;
    mistyped.ReadSettingsFrom(iniWith("WireCrypt=Sometimes"));
    try {
        mistyped.setConnected(true);
        ADD_FAILURE() << "a mistyped WireCrypt connected";
    } catch (const UsageError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("\"Sometimes\""));
    }
}

// An installation's own secrets file replaces the compiled-in passwords; one that
// everybody may read, or that is missing, stops the first connection, naming the file.
TEST_F(ConnectionTest, TheSecretsFileNamedInTheIniGivesThePasswords) {
    // Writes an INI naming the secrets file and returns a connection that has read it but not yet
    // connected, so a bad file shows only at setConnected.
    const auto connectionWith = [&](const QString& secretsFile) {
        const QString ini = QDir(dir_.path()).filePath("secrets.ini");
        QFile out(ini);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QString("[Torvane]\nServer=localhost/%1\nDBAlias=%2\nSecretsFile=%3\n")
                      .arg(test::serverPort())
                      .arg(QString::fromStdString(file_), secretsFile)
                      .toUtf8());
        out.close();
        auto connection = std::make_unique<TZORFBConnect>();
        connection->ReadSettingsFrom(ini);
        return connection;
    };
    const QString right = QDir(dir_.path()).filePath("right");
    const QString wrong = QDir(dir_.path()).filePath("wrong");
    const QString fixed = QString::fromStdString(test::serverSetting("FB_OST_PASSWORD"));
    // Each pair is the fixed user's password, then the server admin's, as ServerAdminPassword
    // shows; only right holds the password the server accepts, and it must be written with no
    // access for others.
    WriteSecretsFile(right, {fixed, "AdminOfThisClinic"});
    WriteSecretsFile(wrong, {"NotThePassword", "AdminOfThisClinic"});
    EXPECT_EQ(QFile::permissions(right) & (QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions{});

    auto good = connectionWith(right);
    good->setConnected(true);
    EXPECT_TRUE(good->Connected());
    EXPECT_EQ(good->ServerAdminPassword(), "AdminOfThisClinic");
    auto refused = connectionWith(wrong);
    EXPECT_THROW(refused->setConnected(true), DbError); // the file's password, not the program's

    // Once right is readable by others it is refused like a missing file or a relative path, each
    // with a UsageError that names the file.
    QFile::setPermissions(right, QFile::permissions(right) | QFileDevice::ReadOther);
    const QString missing = QDir(dir_.path()).filePath("missing");
    for (const QString& file : {right, missing, QString("relative/secrets")}) {
        auto connection = connectionWith(file);
        try {
            connection->setConnected(true);
            ADD_FAILURE() << "connected with " << file.toStdString();
        } catch (const UsageError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(file.toStdString()));
        }
    }
    // Writing refuses a password of 21 characters with a UsageError.
    EXPECT_THROW(WriteSecretsFile(wrong, {QString(21, 'x'), "a"}), UsageError);
}

class ClientLibraryTest : public testing::Test {
protected:
    // Puts back the working folder that a test may have changed.
    void TearDown() override { QDir::setCurrent(workingFolder_); }

    // The message of the error connecting with that library, or "connected".
    std::string refusalOf(const QString& library) {
        // Only ClientLib is written, so every other setting is its default; a ClientLibraryError
        // gives its message, and any other exception leaves the helper.
        writeFile(dir_.filePath("lib.ini"), "[Torvane]\nClientLib=" + library.toUtf8() + "\n");
        TZORFBConnect connection;
        connection.ReadSettingsFrom(dir_.filePath("lib.ini"));
        try {
            connection.setConnected(true);
        } catch (const ClientLibraryError& e) {
            EXPECT_FALSE(connection.Connected());
            return e.what();
        }
        return "connected";
    }

    QTemporaryDir dir_;
    const QString workingFolder_ = QDir::currentPath();
};

TEST_F(ClientLibraryTest, LibrariesThatCannotServeAreRefusedByName) {
    // NULL_MASTER_CLIENT and FOREIGN_LIBRARY are macros holding library paths; the cases expect
    // the first to give no interface and the second to lack fb_get_master_interface.
    const QFileInfo nullMaster(QString::fromUtf8(NULL_MASTER_CLIENT));
    // From its own folder a relative path would find the library: it must not be tried.
    QDir::setCurrent(nullMaster.path());
    struct Case {
        QString library;
        std::string reason;
    };
    // Each library with a fragment its refusal must contain; relative paths are refused even
    // where, from the current folder, they would reach a real file.
    const std::vector<Case> cases = {
        {"libnosuchfbclient.so", "cannot be loaded"},
        {"/nowhere/libfbclient.so.2", "cannot be loaded"},
        {dir_.filePath("lib.ini"), "cannot be loaded"}, // no library at all
        {QString::fromUtf8(FOREIGN_LIBRARY), "fb_get_master_interface missing"},
        {nullMaster.filePath(), "gave no interface"},
        {"./" + nullMaster.fileName(), "relative path"},
        {"../" + nullMaster.dir().dirName() + "/" + nullMaster.fileName(), "relative path"},
        {"lib/libfbclient.so.2", "relative path"},
        {"", "ClientLib is empty"},
    };
    for (const Case& c : cases) {
        const std::string message = refusalOf(c.library);
        // Every nonempty name must appear in double quotes, such as "/nowhere/libfbclient.so.2";
        // the empty name has nothing to quote.
        if (!c.library.isEmpty()) {
            EXPECT_NE(message.find('"' + c.library.toStdString() + '"'), std::string::npos)
                << c.library.toStdString() << ": " << message;
        }
        EXPECT_NE(message.find(c.reason), std::string::npos)
            << c.library.toStdString() << ": " << message;
    }
}

TEST_F(ClientLibraryTest, TheClientLibraryLoadsByBareNameAndByAbsolutePath) {
    const FbClient& byName = FbClient::load("libfbclient.so.2");
    ASSERT_NE(byName.master(), nullptr);
    Dl_info info{};
    // RTLD_NOLOAD only returns the library FbClient::load already loaded, and dladdr on its entry
    // point gives that file's absolute path; dlclose drops just the reference this dlopen added.
    void* loaded = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr);
    void* entry = dlsym(loaded, "fb_get_master_interface");
    dlclose(loaded);
    ASSERT_NE(dladdr(entry, &info), 0);
    const std::string absolutePath = info.dli_fname;
    ASSERT_EQ(absolutePath.front(), '/') << absolutePath;

    const FbClient& byPath = FbClient::load(absolutePath);
    // The absolute path reaches the library already loaded by name: the same master pointer.
    EXPECT_EQ(byPath.master(), byName.master());
    EXPECT_NE(byPath.provider(), nullptr);
}

} // namespace
