/*
 * Keeps one database attachment with a read and a write transaction, and restarts both whenever
 * the write transaction ends. Connecting checks the settings, attaches, then starts both
 * transactions. Disconnecting commits both first. Every server call runs inside guard. When the
 * link is lost there, the object is marked lost, and both transactions and the attachment are
 * dropped without a server round trip. One message is shown and TerminateAction runs, and no later
 * call may connect again.
 */
#include "data/QX_FBConnect.h"

#include "data/DialogService.h"
#include "data/FixedSecrets.h"
#include "data/TextCodec.h"
#include "lang/TDM_ALLG_FUNC_Lang.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>
#include <cstdlib>

namespace kestova::data {

// ---------------------------------------------------------------- transaction

TFBTransaction::TFBTransaction(TQXFBConnect& connection, QString name)
    : connection_(connection), name_(std::move(name)) {}

void TFBTransaction::StartTransaction() {
    if (transaction_) {
        return;
    }
    FbAttachment& attachment = connection_.attachment();
    // attachment() connects first when needed. The start itself runs in guard, so a lost link
    // there ends the program like any other call.
    connection_.guard([&] { transaction_.emplace(attachment.startTransaction()); });
}

FbTransaction& TFBTransaction::handle() {
    StartTransaction();
    return *transaction_;
}

void TFBTransaction::Commit() {
    end(true);
}

void TFBTransaction::Rollback() {
    end(false);
}

void TFBTransaction::end(bool commit) {
    if (!transaction_) {
        return;
    }
    // When the server refuses with an ordinary error, the throw skips the reset below: the
    // transaction stays active and AfterEnd does not run.
    connection_.guard([&] { commit ? transaction_->commit() : transaction_->rollback(); });
    transaction_.reset();
    if (AfterEnd) {
        // For the write transaction this is restartTransactions, which keeps both transactions
        // running while connected.
        AfterEnd();
    }
}

void TFBTransaction::endSilently() noexcept {
    transaction_.reset();
}

// ---------------------------------------------------------------- connection

TQXFBConnect::TQXFBConnect()
    : Read_Transaction(*this, QStringLiteral("Read_Transaction")),
      write_Transaction(*this, QStringLiteral("write_Transaction")),
      serverAdminPassword_(serverAdminPassword()) {
    // Queued, so the quit takes effect once control is back in the event loop. Without an
    // application object, the process exits at once.
    TerminateAction = [] {
        if (QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(EXIT_FAILURE); },
                Qt::QueuedConnection);
        } else {
            std::exit(EXIT_FAILURE);
        }
    };
}

TQXFBConnect::~TQXFBConnect() {
    try {
        // Commits both transactions before detaching. Errors are dropped because a destructor must
        // not throw.
        setConnected(false);
    } catch (...) {
        // the server is gone; nothing is left to commit
    }
    Read_Transaction.endSilently();
    write_Transaction.endSilently();
    attachment_.reset();
}

void TQXFBConnect::setConnected(bool connected) {
    if (connected == Connected()) {
        return;
    }
    if (!connected) {
        // Commits both transactions. If a commit throws, the error leaves setConnected here and
        // the attachment is kept.
        beforeDisconnect();
        Read_Transaction.endSilently();
        write_Transaction.endSilently();
        attachment_.reset();
        return;
    }
    // After a loss, reconnecting is refused, so nothing attaches again while the program ends.
    if (lost_) {
        throw ConnectionEndedError("the connection to the server was lost");
    }
    if (!settingsError_.isEmpty()) {
        throw UsageError(settingsError_.toStdString());
    }
    // A character set whose text the program cannot convert would only fail at the
    // first statement; refusing here names the setting.
    [[maybe_unused]] const TextCodec codec(charSet_);
    // A mistyped demand must not quietly connect without encryption.
    static const QStringList wireCryptValues{QStringLiteral("Required"), QStringLiteral("Enabled"),
                                             QStringLiteral("Disabled")};
    // Compared without regard to case, so "required" passes. An empty value leaves the client
    // library's default.
    if (!wireCrypt_.isEmpty() && !wireCryptValues.contains(wireCrypt_, Qt::CaseInsensitive)) {
        throw UsageError("WireCrypt must be Required, Enabled or Disabled, not \"" +
                         wireCrypt_.toStdString() + "\"");
    }
    attach();
    afterConnect();
}

ConnectParams TQXFBConnect::Params() const {
    ConnectParams params;
    params.database = dbName_.toStdString();
    params.user = userName_.toStdString();
    params.password = password_.toStdString();
    params.role = roleName_.toStdString();
    params.charset = charSet_.toStdString();
    params.clientLibrary = libraryName_.toStdString();
    params.wireCrypt = wireCrypt_.toStdString();
    return params;
}

void TQXFBConnect::attach() {
    BusyScope busy;
    try {
        attachment_.emplace(FbAttachment::connect(Params()));
    } catch (const ConnectionLostError& e) {
        // A server that cannot be reached at connect time was never lost: the caller
        // decides, the program goes on.
        throw DbError(e.what(), e.gdsCodes(), e.sqlState());
    }
}

void TQXFBConnect::Open() {
    try {
        setConnected(true);
    } catch (const DbError&) {
        // the caller looks at Connected(); the program's own faults travel on
    }
}

FbAttachment& TQXFBConnect::attachment() {
    setConnected(true);
    // setConnected throws when it cannot attach, so this dereference only runs with an attachment
    // present.
    return *attachment_;
}

void TQXFBConnect::afterConnect() {
    // Set again on every connect because beforeDisconnect and connectionLost clear it. Otherwise
    // their commits would restart transactions on a connection that is closing.
    write_Transaction.AfterEnd = [this] { restartTransactions(); };
    Read_Transaction.StartTransaction();
    write_Transaction.StartTransaction();
}

void TQXFBConnect::restartTransactions() {
    if (!Connected()) {
        return;
    }
    // Write first, then read, the reverse of afterConnect.
    write_Transaction.StartTransaction();
    Read_Transaction.StartTransaction();
}

void TQXFBConnect::beforeDisconnect() {
    write_Transaction.AfterEnd = nullptr;
    if (Read_Transaction.Active()) {
        Read_Transaction.Commit();
    }
    if (write_Transaction.Active()) {
        write_Transaction.Commit();
    }
}

void TQXFBConnect::connectionLost(const ConnectionLostError& error) {
    if (lost_) {
        // A loss reported again after the first ends the handler without showing the message a
        // second time.
        throw ConnectionEndedError(error.what()); // told once already
    }
    lost_ = true;
    write_Transaction.AfterEnd = nullptr;
    Read_Transaction.endSilently();
    write_Transaction.endSilently();
    if (attachment_) {
        attachment_->close(); // swallows the errors of a server that is gone
        attachment_.reset();
    }
    // The user is told before TerminateAction asks the program to end.
    showMessage(lang::TDM_ALLG_FUNC_Texts().text(QStringLiteral("QX_FBConnect_1")));
    if (TerminateAction) {
        TerminateAction();
    }
    // Thrown after termination is only requested, so the handler that made the call still unwinds.
    throw ConnectionEndedError(error.what());
}

} // namespace kestova::data
