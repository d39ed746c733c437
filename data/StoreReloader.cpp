#include "data/StoreReloader.h"

#include "data/QX_FBConnect.h"
#include "data/VEL_DataModul.h"

#include <QMetaObject>

namespace kestova::data {

// What a worker hands back: new contents, or the reason there are none.
struct TStoreReloader::Outcome {
    std::unique_ptr<TSchedulerStore::Content> content;
    QString error;
};

namespace {

// Runs on the worker thread: its own attachment and transaction, closed again before
// the outcome is handed over, so the user-interface thread never waits for them.
std::unique_ptr<TSchedulerStore::Content> fetch(const ConnectParams& params,
                                                const QString& selectSql, std::stop_token stop) {
    FbAttachment attachment = FbAttachment::connect(params);
    FbTransaction transaction = attachment.startTransaction();
    auto content = TSchedulerStore::FetchContent(
        transaction, selectSql, QString::fromStdString(params.charset), std::move(stop));
    transaction.commit();
    return content;
}

} // namespace

TStoreReloader::TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QObject* parent)
    : TStoreReloader(store, connection, TDM::EventSelectSql(), parent) {}

TStoreReloader::TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QString selectSql,
                               QObject* parent)
    : QObject(parent), store_(&store), connection_(connection), selectSql_(std::move(selectSql)) {}

TStoreReloader::~TStoreReloader() {
    // The worker may still post its outcome to this object until it has been joined;
    // QObject's destructor, which runs after this, discards such a posted call.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void TStoreReloader::StartReload() {
    if (reloading_) {
        pending_ = true;
        return;
    }
    reloading_ = true;
    emit reloadStarted();
    startWorker();
}

void TStoreReloader::startWorker() {
    const ConnectParams params = connection_.Params();
    // The previous worker handed over its outcome as its last act; joining it is at once.
    worker_ = std::jthread([this, params, sql = selectSql_](std::stop_token stop) {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->content = fetch(params, sql, stop);
        } catch (const FetchStopped&) {
            return; // the reloader is going away
        } catch (const std::exception& e) {
            outcome->error = QString::fromUtf8(e.what());
        } catch (...) {
            outcome->error = QStringLiteral("The appointments could not be read");
        }
        QMetaObject::invokeMethod(
            this, [this, outcome] { deliver(outcome); }, Qt::QueuedConnection);
    });
}

void TStoreReloader::deliver(const std::shared_ptr<Outcome>& outcome) {
    if (!outcome->content) {
        emit reloadFailed(outcome->error);
        endReload();
        return;
    }
    waiting_ = std::move(outcome->content);
    if (!held_) {
        swapWaitingContent();
    }
}

void TStoreReloader::HoldSwap(bool held) {
    held_ = held;
    if (!held_ && waiting_) {
        swapWaitingContent();
    }
}

void TStoreReloader::swapWaitingContent() {
    if (store_) {
        store_->SwapIn(std::move(waiting_));
    }
    waiting_.reset();
    emit reloadFinished();
    endReload();
}

void TStoreReloader::endReload() {
    reloading_ = false;
    if (pending_) {
        pending_ = false;
        StartReload();
    }
}

} // namespace kestova::data
