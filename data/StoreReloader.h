#pragma once
// Reloads the appointments of the store without holding up the user interface. The
// rows are fetched on a worker thread over an attachment of its own (same server,
// user, role, character set and client library as the program's connection, kept
// between reloads and made anew when those change or it broke); only
// putting them in place touches the store, on the thread the reloader lives on, as
// one update with one change notification.
//
// A full reload reads every row into new contents that replace the store's. A delta
// reload reads only the rows the database has numbered (CHANGE_NO) above a watermark
// and the ids deleted above it, and applies them to the held entries; afterwards the
// store holds what a full reload would give. The watermark lags: a transaction draws
// its numbers before it commits, so a number below one already seen may still turn
// up. The watermark is therefore the generator's value read by a reload that happened
// at least ChangeOverlap before the reading the store now reflects; rows fetched
// twice are applied again harmlessly. A delta reload runs as a full one when there
// was no full load yet, when no reload is old enough to give a watermark, when the
// generator stands below its last reading (a restored database), or when deletion
// records above the watermark have been cleared.
//
// One reload runs at a time. A request while one runs is remembered (once, however
// often it comes; a full request wins over a delta one) and started when the running
// one is over, so a change saved during a fetch is never missed.

#include "data/FbSession.h"
#include "data/SchedulerStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

namespace kestova::data {

class TQXFBConnect;

class TStoreReloader : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    // How long a transaction may hold a drawn change number before it commits.
    static constexpr std::chrono::milliseconds DefaultChangeOverlap = std::chrono::minutes(2);

    // Reloads with the data module's store statement.
    TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QObject* parent = nullptr);
    // A delta reload appends " where CHANGE_NO > ?" to the statement.
    TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QString selectSql,
                   QObject* parent = nullptr);
    // Asks a running fetch to stop and waits for its thread; the fetch stops at the next
    // row, so this takes no longer than one round trip to the server (or the attaching
    // still under way). Nothing reaches the store afterwards.
    ~TStoreReloader() override;

    // Starts a full reload, or remembers it when one is running. The connection's
    // current parameters are read here, so a reload after a login attaches as the new user.
    void StartReload();
    // Starts a reload of what changed since the last, or remembers it.
    void StartDeltaReload();
    // Brings the store up to date at once, on the calling thread over the program's own
    // connection, with the rows changed since the last finished reload began (a save's
    // own rows included), in one update. It leaves the reckoning of the periodic reloads
    // alone, so their next delta reads these rows again. Does nothing before the first
    // load has finished and while swaps are held. Database errors travel on.
    void CatchUp();
    // From StartReload until reloadFinished or reloadFailed.
    bool IsReloading() const { return reloading_; }
    bool ReloadPending() const { return pending_ != Kind::None; }
    // Whether the last finished reload applied changes only (false: it read everything).
    bool LastReloadWasDelta() const { return lastWasDelta_; }
    void SetChangeOverlap(std::chrono::milliseconds overlap) { overlap_ = overlap; }

    // While held, fetched entries wait instead of replacing the store's, so pointers to
    // entries (a drag under way) stay valid; releasing puts waiting entries in at once.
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
    enum class Kind { None, Delta, Full };
    struct Outcome;
    // A reading of the change-number generator, and when it was over.
    struct Reading {
        Clock::time_point at;
        std::int64_t value = 0;
    };

    // What the worker needs to decide whether a delta can be trusted.
    struct DeltaBasis {
        std::optional<std::int64_t> watermark;   // none: read everything
        std::optional<std::int64_t> lastReading; // the generator at the last reload
    };

    void fetch(const ConnectParams& params, const QString& selectSql, const DeltaBasis& basis,
               std::stop_token stop, Outcome& outcome);
    static void fetchOn(FbAttachment& attachment, const ConnectParams& params,
                        const QString& selectSql, const DeltaBasis& basis, std::stop_token stop,
                        Outcome& outcome);
    FbAttachment& attachmentFor(const ConnectParams& params);
    void start(Kind kind);
    void startWorker(Kind kind);
    std::optional<std::int64_t> watermark() const;
    void deliver(const std::shared_ptr<Outcome>& outcome);
    void putWaitingInPlace();
    void remember(const Outcome& outcome);
    void endReload();

    QPointer<TSchedulerStore> store_;
    TQXFBConnect& connection_;
    QString selectSql_;
    std::chrono::milliseconds overlap_ = DefaultChangeOverlap;
    bool reloading_ = false;
    Kind pending_ = Kind::None;
    bool held_ = false;
    bool lastWasDelta_ = false;
    // Readings, oldest first; the store reflects the database as of `storeAsOf_`.
    std::deque<Reading> readings_;
    std::optional<Clock::time_point> storeAsOf_;
    std::shared_ptr<Outcome> waiting_;
    // The workers' attachment, kept from one reload to the next so a reload of a few
    // changed rows does not pay for logging in; only the running worker touches it.
    std::unique_ptr<FbAttachment> attachment_;
    ConnectParams attachedAs_;
    // Declared last: destroyed (stopped and joined) before anything it might reach.
    std::jthread worker_;
};

} // namespace kestova::data
