#pragma once
// Reloads every appointment of the store without holding up the user interface. The
// rows are fetched on a worker thread over an attachment of its own (same server,
// user, role, character set and client library as the program's connection) into new
// contents; only the swap touches the store, on the thread the reloader lives on, as
// one update with one change notification.
//
// One reload runs at a time. A request while one runs is remembered (once, however
// often it comes) and started when the running one is over, so a change saved during
// a fetch is never missed.

#include "data/SchedulerStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <thread>

namespace kestova::data {

class TQXFBConnect;

class TStoreReloader : public QObject {
    Q_OBJECT
public:
    // Reloads with the data module's appointment statement.
    TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QObject* parent = nullptr);
    TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QString selectSql,
                   QObject* parent = nullptr);
    // Asks a running fetch to stop and waits for its thread; the fetch stops at the next
    // row, so this takes no longer than one round trip to the server (or the attaching
    // still under way). Nothing reaches the store afterwards.
    ~TStoreReloader() override;

    // Starts a reload, or remembers it when one is running. The connection's current
    // parameters are read here, so a reload after a login attaches as the new user.
    void StartReload();
    // From StartReload until reloadFinished or reloadFailed.
    bool IsReloading() const { return reloading_; }
    bool ReloadPending() const { return pending_; }

    // While held, fetched entries wait instead of replacing the store's, so pointers to
    // entries (a drag under way) stay valid; releasing swaps waiting entries in at once.
    void HoldSwap(bool held);
    bool SwapHeld() const { return held_; }
    // Fetched entries wait for the hold to end.
    bool SwapWaiting() const { return waiting_ != nullptr; }

signals:
    void reloadStarted();
    // The new entries are in the store (its `changed` has been emitted).
    void reloadFinished();
    // The store keeps its entries and is not left in an update.
    void reloadFailed(QString message);

private:
    struct Outcome;

    void startWorker();
    void deliver(const std::shared_ptr<Outcome>& outcome);
    void swapWaitingContent();
    void endReload();

    QPointer<TSchedulerStore> store_;
    TQXFBConnect& connection_;
    QString selectSql_;
    bool reloading_ = false;
    bool pending_ = false;
    bool held_ = false;
    std::unique_ptr<TSchedulerStore::Content> waiting_;
    // Declared last: destroyed (stopped and joined) before anything it might reach.
    std::jthread worker_;
};

} // namespace kestova::data
