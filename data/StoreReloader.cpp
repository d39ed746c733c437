#include "data/StoreReloader.h"

#include "data/QX_FBConnect.h"
#include "data/VEL_DataModul.h"

#include <QMetaObject>

namespace kestova::data {

// What a worker hands back: new contents or the changes since the watermark, or the
// reason there are neither.
struct TStoreReloader::Outcome {
    std::unique_ptr<TSchedulerStore::Content> content;
    std::unique_ptr<TSchedulerStore::Delta> delta;
    Reading reading;        // taken before the snapshot began
    Clock::time_point asOf; // when the snapshot began
    QString error;
};

namespace {

std::int64_t readGenerator(FbAttachment& attachment) {
    FbTransaction transaction = attachment.startTransaction();
    const auto value =
        toInt(transaction.scalar("select gen_id(CHANGE_NO_GEN, 0) from rdb$database"));
    transaction.commit();
    return value.value_or(0);
}

// A generator below its last reading means the database was restored from a backup;
// cleared deletion records above the watermark would be missed.
bool deltaTrustworthy(FbTransaction& snapshot, std::optional<std::int64_t> watermark,
                      std::optional<std::int64_t> lastReading, std::int64_t reading) {
    if (!watermark || (lastReading && reading < *lastReading)) {
        return false;
    }
    const auto cleared =
        toInt(snapshot.scalar("select CLEARED_UP_TO from CHANGE_MARKER where ID = 1"));
    return cleared.value_or(0) <= *watermark;
}

bool sameAccount(const ConnectParams& a, const ConnectParams& b) {
    return a.database == b.database && a.user == b.user && a.password == b.password &&
           a.role == b.role && a.charset == b.charset && a.clientLibrary == b.clientLibrary;
}

} // namespace

FbAttachment& TStoreReloader::attachmentFor(const ConnectParams& params) {
    if (!attachment_ || !sameAccount(attachedAs_, params)) {
        attachment_.reset();
        attachment_ = std::make_unique<FbAttachment>(FbAttachment::connect(params));
        attachedAs_ = params;
    }
    return *attachment_;
}

// Runs on the worker thread. A kept attachment may have broken since the last reload
// (the server was restarted): then the reload is tried once more over a new one.
void TStoreReloader::fetch(const ConnectParams& params, const QString& selectSql,
                           const DeltaBasis& basis, std::stop_token stop, Outcome& outcome) {
    const bool kept = attachment_ && sameAccount(attachedAs_, params);
    try {
        fetchOn(attachmentFor(params), params, selectSql, basis, stop, outcome);
    } catch (const FetchStopped&) {
        throw;
    } catch (const std::exception&) {
        attachment_.reset();
        if (!kept) {
            throw;
        }
        fetchOn(attachmentFor(params), params, selectSql, basis, stop, outcome);
    }
}

// The generator is read before the snapshot begins, so every number drawn after the
// reading is above it; the rows then come from one snapshot, closed again before the
// outcome is handed over, so the user-interface thread never waits for it.
void TStoreReloader::fetchOn(FbAttachment& attachment, const ConnectParams& params,
                             const QString& selectSql, const DeltaBasis& basis,
                             std::stop_token stop, Outcome& outcome) {
    outcome.reading.value = readGenerator(attachment);
    outcome.reading.at = Clock::now();
    outcome.asOf = Clock::now();
    FbTransaction snapshot = attachment.startSnapshot();
    if (deltaTrustworthy(snapshot, basis.watermark, basis.lastReading, outcome.reading.value)) {
        outcome.delta =
            TSchedulerStore::FetchDelta(snapshot, selectSql, *basis.watermark, std::move(stop));
    } else {
        outcome.content = TSchedulerStore::FetchContent(
            snapshot, selectSql, QString::fromStdString(params.charset), std::move(stop));
    }
    snapshot.commit();
}

TStoreReloader::TStoreReloader(TSchedulerStore& store, TQXFBConnect& connection, QObject* parent)
    : TStoreReloader(store, connection, TDM::StoreSelectSql(), parent) {}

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
    start(Kind::Full);
}

void TStoreReloader::StartDeltaReload() {
    start(Kind::Delta);
}

// The rows come from a read-committed statement on the program's read transaction, so
// they include every commit made before it, the caller's own save among them. Starting
// above the newest reading is enough for that save when it ran on this thread just
// before: no reload can have finished between it drawing its change numbers and this
// call, so every reading kept was taken before those numbers were drawn. Changes of
// others that this misses come with the next periodic reload, as they would anyway.
//
// A reload still under way may have taken its snapshot before the save: its outcome,
// put in place after this, would drop the caught-up rows again (a full reload) or put
// their old state back (a delta) until the reload after it. That next reload reads the
// save again: its watermark is a reading taken at least the overlap before that
// outcome's snapshot, so before the save drew its numbers (the save committed after
// that snapshot and held its numbers for far less than the overlap). Remembering that
// reload here runs it as soon as the outcome is in place instead of a reload interval
// later.
void TStoreReloader::CatchUp() {
    if (readings_.empty() || held_ || !store_) {
        return;
    }
    const std::int64_t after = readings_.back().value;
    connection_.setConnected(true);
    const auto delta = connection_.guard([&] {
        return TSchedulerStore::FetchDelta(connection_.Read_Transaction.handle(), selectSql_,
                                           after);
    });
    store_->ApplyDelta(*delta);
    if (reloading_) {
        pending_ = std::max(pending_, Kind::Delta);
    }
}

void TStoreReloader::start(Kind kind) {
    if (reloading_) {
        pending_ = std::max(pending_, kind);
        return;
    }
    reloading_ = true;
    emit reloadStarted();
    startWorker(kind);
}

// The newest reading taken at least the overlap before the reading the store reflects.
std::optional<std::int64_t> TStoreReloader::watermark() const {
    if (!storeAsOf_) {
        return std::nullopt;
    }
    std::optional<std::int64_t> found;
    for (const Reading& reading : readings_) {
        if (reading.at + overlap_ <= *storeAsOf_) {
            found = reading.value;
        }
    }
    return found;
}

void TStoreReloader::startWorker(Kind kind) {
    const ConnectParams params = connection_.Params();
    DeltaBasis basis;
    if (kind == Kind::Delta) {
        basis.watermark = watermark();
    }
    if (!readings_.empty()) {
        basis.lastReading = readings_.back().value;
    }
    // The previous worker handed over its outcome as its last act; joining it is at once.
    worker_ = std::jthread([this, params, basis, sql = selectSql_](std::stop_token stop) {
        auto outcome = std::make_shared<Outcome>();
        try {
            fetch(params, sql, basis, stop, *outcome);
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
    if (!outcome->content && !outcome->delta) {
        emit reloadFailed(outcome->error);
        endReload();
        return;
    }
    waiting_ = outcome;
    if (!held_) {
        putWaitingInPlace();
    }
}

void TStoreReloader::HoldSwap(bool held) {
    held_ = held;
    if (!held_ && waiting_) {
        putWaitingInPlace();
    }
}

void TStoreReloader::putWaitingInPlace() {
    const std::shared_ptr<Outcome> outcome = std::move(waiting_);
    waiting_.reset();
    if (store_) {
        if (outcome->content) {
            store_->SwapIn(std::move(outcome->content));
        } else {
            store_->ApplyDelta(*outcome->delta);
        }
    }
    lastWasDelta_ = outcome->delta != nullptr;
    remember(*outcome);
    emit reloadFinished();
    endReload();
}

// Keeps the readings a later watermark may come from: the newest one old enough now,
// and every one after it.
void TStoreReloader::remember(const Outcome& outcome) {
    if (!readings_.empty() && outcome.reading.value < readings_.back().value) {
        readings_.clear(); // a restored database: earlier readings say nothing about it
    }
    readings_.push_back(outcome.reading);
    storeAsOf_ = outcome.asOf;
    while (readings_.size() > 1 && readings_[1].at + overlap_ <= *storeAsOf_) {
        readings_.pop_front();
    }
}

void TStoreReloader::endReload() {
    reloading_ = false;
    if (pending_ != Kind::None) {
        const Kind kind = pending_;
        pending_ = Kind::None;
        start(kind);
    }
}

} // namespace kestova::data
