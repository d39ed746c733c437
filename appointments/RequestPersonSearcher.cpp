/*
 * Runs each patient search on a worker thread and delivers its result on the object's own thread.
 * Start bumps a generation counter and either launches a worker or, if one runs, parks the text
 * and asks the server to cancel through the shared attachment. The worker searches in its own
 * transaction and posts its result, queued, to finished, which launches a parked search first and
 * otherwise delivers only a result of the current generation. The attachment outlives searches and
 * is remade after an error or when the connection parameters change; the mutex guards it between
 * the worker and the caller's thread.
 */
#include "appointments/RequestPersonSearcher.h"

#include <QMetaObject>

namespace kestova::appointments {

namespace {

bool sameAccount(const data::ConnectParams& a, const data::ConnectParams& b) {
    // Every listed parameter must match for the kept attachment to be reused; any difference, even
    // of the client library, makes a new one.
    return a.database == b.database && a.user == b.user && a.password == b.password &&
           a.role == b.role && a.charset == b.charset && a.clientLibrary == b.clientLibrary;
}

} // namespace

TRequestPersonSearcher::TRequestPersonSearcher(data::TQXFBConnect& connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

TRequestPersonSearcher::~TRequestPersonSearcher() {
    stopRunningSearch();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void TRequestPersonSearcher::Start(const QString& text) {
    // The generation counts requests: a result is delivered only if no Start or Discard came after
    // the one that asked for it.
    ++generation_;
    wanted_ = true;
    if (running_) {
        // Only the latest text is parked; a third Start while one runs replaces the second's text.
        waiting_ = text;
        stopRunningSearch();
        return;
    }
    launch(text, generation_);
}

void TRequestPersonSearcher::Discard() {
    // Bumping the generation alone drops the running result; clearing waiting_ keeps finished from
    // launching the parked text.
    ++generation_;
    waiting_.reset();
    wanted_ = false;
    stopRunningSearch();
}

void TRequestPersonSearcher::stopRunningSearch() {
    // With no worker running there is nothing to cancel, and attachment_ may belong to the last
    // finished search.
    if (!running_) {
        return;
    }
    const std::lock_guard lock(attachmentLock_);
    if (attachment_) {
        attachment_->cancelOperation();
    }
}

data::FbAttachment& TRequestPersonSearcher::attachmentFor(const data::ConnectParams& params) {
    const std::lock_guard lock(attachmentLock_);
    // A first search, a failure that dropped the attachment, or changed connection parameters each
    // lead to a new attachment.
    if (!attachment_ || !sameAccount(attachedAs_, params)) {
        attachment_.reset();
        attachment_ = std::make_unique<data::FbAttachment>(data::FbAttachment::connect(params));
        attachedAs_ = params;
    }
    return *attachment_;
}

void TRequestPersonSearcher::forgetAttachment() {
    const std::lock_guard lock(attachmentLock_);
    attachment_.reset();
}

void TRequestPersonSearcher::launch(const QString& text, int generation) {
    if (worker_.joinable()) {
        // By the time launch runs again, the previous worker has posted its result, so the join
        // only waits for the thread to end.
        worker_.join(); // the last one has handed over already
    }
    running_ = true;
    // The parameters are copied on this thread, so the worker never touches connection_.
    const data::ConnectParams params = connection_.Params();
    worker_ = std::jthread([this, params, text, generation] {
        std::vector<scheduling::FoundPerson> persons;
        bool more = false;
        QString error;
        try {
            data::FbTransaction transaction = attachmentFor(params).startTransaction();
            persons = scheduling::RunRequestPersonSearch(transaction, text, more);
            transaction.commit();
        } catch (const std::exception& failure) {
            // Only std::exception is caught; its text becomes the error handed to finished.
            forgetAttachment(); // a broken or stopped attachment is made anew next time
            error = QString::fromUtf8(failure.what());
        }
        // Posted to this object's thread, so finished and all state except the attachment are
        // touched by that thread only.
        QMetaObject::invokeMethod(
            this,
            [this, generation, persons = std::move(persons), more, error]() mutable {
                finished(generation, std::move(persons), more, error);
            },
            Qt::QueuedConnection);
    });
}

void TRequestPersonSearcher::finished(int generation, std::vector<scheduling::FoundPerson> persons,
                                      bool more, const QString& error) {
    running_ = false;
    // A parked text wins over the result just in: that result is dropped, and the parked search
    // runs with the newest generation. Example: Start(a) runs as 1, Start(b) parks as 2; a's
    // result arrives, b launches as 2, and its result is delivered.
    if (waiting_) {
        const QString text = *waiting_;
        waiting_.reset();
        launch(text, generation_);
        return;
    }
    // After a Discard, the finished search's generation is older than the current one and its
    // result is dropped.
    if (generation != generation_) {
        return;
    }
    // wanted_ falls only once a result or an error is actually handed over.
    wanted_ = false;
    if (!error.isEmpty()) {
        emit failed(error);
        return;
    }
    emit found(persons, more);
}

} // namespace kestova::appointments
