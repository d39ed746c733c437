/*
 * Runs person searches on a worker thread, one at a time, and hands the results back to the
 * window's thread. Start either launches at once or, while a search runs, parks the query in
 * waiting_ and asks the server to cancel the running one. The worker posts its outcome with a
 * queued call, so finished and every field except the attachment are only touched on the object's
 * own thread. A generation counter, raised by each Start and Discard, lets finished drop the
 * results of searches that have been overtaken. The attachment is kept between searches and shared
 * with the window thread only under attachmentLock_.
 */
#include "patients/PersonSearcher.h"

#include <QMetaObject>

namespace kestova::patients {

namespace {

// An attachment is reused only when all six of these settings match; any difference makes
// attachmentFor connect anew.
bool sameAccount(const data::ConnectParams& a, const data::ConnectParams& b) {
    return a.database == b.database && a.user == b.user && a.password == b.password &&
           a.role == b.role && a.charset == b.charset && a.clientLibrary == b.clientLibrary;
}

// Columns are read by position in the order PersonSearchQuery lays down; an id that toInt cannot
// give becomes 0.
FoundPerson personOf(const std::vector<data::DbValue>& row) {
    const auto textAt = [&](std::size_t column) {
        return QString::fromStdString(data::toText(row[column]));
    };
    FoundPerson person;
    person.personId = static_cast<std::int32_t>(data::toInt(row[0]).value_or(0));
    person.patientNumber = textAt(1);
    person.title = textAt(2);
    person.lastName = textAt(3);
    person.firstName = textAt(4);
    person.sex = textAt(5);
    // Only the first ten characters are parsed, so a timestamp text such as "1970-05-03 00:00:00"
    // still gives the date; an unparsable text gives a null QDate.
    person.birthDate = QDate::fromString(textAt(6).left(10), Qt::ISODate);
    person.name = textAt(7);
    person.info = textAt(8);
    return person;
}

} // namespace

std::vector<FoundPerson> RunPersonSearch(data::FbTransaction& transaction,
                                         const PersonSearchQuery& query, bool& more) {
    const auto rows = transaction.query(query.sql.toStdString(), query.params);
    // A negative limit counts as 0: nothing is kept, and more is set as soon as one row arrives.
    // With limit 500 and 501 rows, 500 are kept and more is true.
    const std::size_t limit = static_cast<std::size_t>(std::max(query.limit, 0));
    std::vector<FoundPerson> found;
    for (const auto& row : rows) {
        if (found.size() == limit) {
            break;
        }
        found.push_back(personOf(row));
    }
    more = rows.size() > limit;
    return found;
}

TPersonSearcher::TPersonSearcher(data::TQXFBConnect& connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

TPersonSearcher::~TPersonSearcher() {
    // Cancelling first lets the join below return without waiting for the whole statement.
    stopRunningSearch();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void TPersonSearcher::Start(const PersonSearchQuery& query) {
    // Every search launched before this point now carries an older number, so its result is
    // dropped in finished.
    ++generation_;
    wanted_ = true;
    // Only the latest query waits; an earlier waiting one is overwritten.
    if (running_) {
        waiting_ = query;
        stopRunningSearch();
        return;
    }
    launch(query, generation_);
}

void TPersonSearcher::Discard() {
    ++generation_;
    waiting_.reset();
    wanted_ = false;
    stopRunningSearch();
}

void TPersonSearcher::stopRunningSearch() {
    if (!running_) {
        return;
    }
    // The lock keeps the worker from resetting or replacing the attachment while the cancel
    // request goes through it.
    const std::lock_guard lock(attachmentLock_);
    if (attachment_) {
        attachment_->cancelOperation();
    }
}

data::FbAttachment& TPersonSearcher::attachmentFor(const data::ConnectParams& params) {
    const std::lock_guard lock(attachmentLock_);
    if (!attachment_ || !sameAccount(attachedAs_, params)) {
        // The old attachment is dropped before connecting, so if connect throws, attachment_ stays
        // empty and the next search connects again.
        attachment_.reset();
        attachment_ = std::make_unique<data::FbAttachment>(data::FbAttachment::connect(params));
        attachedAs_ = params;
    }
    return *attachment_;
}

void TPersonSearcher::forgetAttachment() {
    const std::lock_guard lock(attachmentLock_);
    attachment_.reset();
}

void TPersonSearcher::launch(const PersonSearchQuery& query, int generation) {
    // launch is reached only when no search is running, from Start or from finished.
    if (worker_.joinable()) {
        worker_.join(); // the last one has handed over already
    }
    running_ = true;
    // The parameters are read here on the window's thread; the worker gets only its copy.
    const data::ConnectParams params = connection_.Params();
    worker_ = std::jthread([this, params, query, generation] {
        std::vector<FoundPerson> persons;
        bool more = false;
        QString error;
        try {
            data::FbTransaction transaction = attachmentFor(params).startTransaction();
            persons = RunPersonSearch(transaction, query, more);
            transaction.commit();
        } catch (const std::exception& failure) {
            forgetAttachment(); // a broken or stopped attachment is made anew next time
            error = QString::fromUtf8(failure.what());
        }
        // The result is moved into a call queued to this object's thread. Any failure has already
        // been caught above, so this call is always posted.
        QMetaObject::invokeMethod(
            this,
            [this, generation, persons = std::move(persons), more, error]() mutable {
                finished(generation, std::move(persons), more, error);
            },
            Qt::QueuedConnection);
    });
}

void TPersonSearcher::finished(int generation, std::vector<FoundPerson> persons, bool more,
                               const QString& error) {
    // A waiting query takes precedence: it is launched with the current generation, and this
    // result is dropped without a look.
    running_ = false;
    if (waiting_) {
        const PersonSearchQuery query = *waiting_;
        waiting_.reset();
        launch(query, generation_);
        return;
    }
    // A stale result is dropped, and wanted_ is left alone because the newer Start or Discard has
    // already set it.
    if (generation != generation_) {
        return;
    }
    wanted_ = false;
    if (!error.isEmpty()) {
        emit failed(error);
        return;
    }
    emit found(persons, more);
}

} // namespace kestova::patients
