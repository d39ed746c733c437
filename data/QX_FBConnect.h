#pragma once
// The program's one database connection and its two long-lived transactions.
// While connected, both transactions are always active: every end of the write
// transaction (commit or rollback) starts both again.

#include "data/DbBusy.h"
#include "data/FbSession.h"

#include <QString>
#include <functional>
#include <optional>

namespace kestova::data {

class TQXFBConnect;

class TFBTransaction {
public:
    TFBTransaction(TQXFBConnect& connection, QString name);
    TFBTransaction(const TFBTransaction&) = delete;
    TFBTransaction& operator=(const TFBTransaction&) = delete;

    const QString& Name() const { return name_; }
    bool Active() const { return transaction_.has_value(); }
    // Starting an active transaction does nothing.
    void StartTransaction();
    void Commit();
    void Rollback();
    // The running transaction for a statement; starts it when it is not active.
    FbTransaction& handle();

    // Runs after every commit or rollback.
    std::function<void()> AfterEnd;

private:
    friend class TQXFBConnect;
    void end(bool commit);
    void endSilently() noexcept; // drops the transaction without reaching the server

    TQXFBConnect& connection_;
    QString name_;
    std::optional<FbTransaction> transaction_;
};

class TQXFBConnect {
public:
    TQXFBConnect();
    virtual ~TQXFBConnect();
    TQXFBConnect(const TQXFBConnect&) = delete;
    TQXFBConnect& operator=(const TQXFBConnect&) = delete;

    // Reads where the database is; the connection itself knows no source of settings.
    virtual void ReadSettings() {}

    bool Connected() const { return attachment_.has_value(); }
    // The link broke and the user was told: the program is ending, and no later call
    // connects again (it would do so silently, as whoever the settings name).
    bool Lost() const { return lost_; }
    // true: connects with the current parameters and raises the client's error on
    // failure (UsageError for a character set the program cannot carry); false: commits
    // both transactions and disconnects.
    void setConnected(bool connected);
    // Connects and raises no database error; the caller checks Connected() afterwards.
    // Errors of the program itself (UsageError) still reach the caller.
    virtual void Open();

    TFBTransaction Read_Transaction;
    TFBTransaction write_Transaction;

    const QString& DBName() const { return dbName_; }
    const QString& LibraryName() const { return libraryName_; }
    const QString& AliasName() const { return aliasName_; }
    const QString& ServerName() const { return serverName_; }
    const QString& CharSet() const { return charSet_; }
    // The workstation's demand on the link's encryption (Required, Enabled, Disabled);
    // empty keeps the client library's default.
    const QString& WireCrypt() const { return wireCrypt_; }
    // The server administrator's password for the account maintenance.
    const QString& ServerAdminPassword() const { return serverAdminPassword_; }
    const QString& RoleName() const { return roleName_; }
    const QString& UserName() const { return userName_; }
    void setUserName(const QString& name) { userName_ = name; }
    void setPassword(const QString& password) { password_ = password; }
    int SQLDialect() const { return 3; }
    // What the connection attaches with, for a second attachment of the same user (a
    // worker thread never shares this connection's attachment).
    ConnectParams Params() const;

    FbAttachment& attachment(); // connects on first use

    // Runs a database call, announced as one that keeps the user waiting. A broken
    // server connection ends the program: the connection is marked closed, the
    // message QX_FBConnect_1 is shown, the program is asked to quit, and a
    // ConnectionEndedError ends the handler without a second message. There is no
    // attempt to reconnect: every later call ends the same way, without a message.
    template <typename F> decltype(auto) guard(F&& call);

    // What ending the program means; tests replace it. The default asks the
    // application's event loops to end, or ends the process when there is none.
    std::function<void()> TerminateAction;

protected:
    QString dbName_;
    QString libraryName_;
    QString aliasName_;
    QString serverName_;
    QString charSet_ = QStringLiteral("ISO8859_1");
    QString wireCrypt_;
    QString serverAdminPassword_;
    // A setting that cannot work, told at the first connection (the settings are read
    // before anybody could be told).
    QString settingsError_;
    QString roleName_ = QStringLiteral("ostuser");
    QString userName_;
    QString password_;

private:
    void afterConnect();
    void beforeDisconnect();
    void restartTransactions();
    void attach();
    [[noreturn]] void connectionLost(const ConnectionLostError& error);

    std::optional<FbAttachment> attachment_;
    bool lost_ = false;
};

template <typename F> decltype(auto) TQXFBConnect::guard(F&& call) {
    try {
        // Over before the message: the user answers it with the ordinary pointer.
        BusyScope busy;
        return call();
    } catch (const ConnectionLostError& e) {
        connectionLost(e);
    }
}

} // namespace kestova::data
