#pragma once
// Person searches that run on a worker thread over an attachment of their own: a search
// that cannot use an index reads the whole person table, on a clinic's million persons
// for seconds, and the window must not freeze meanwhile. The caller gives the statement
// and its parameters; the searcher reads the found persons' rows.
//
// One search runs at a time; a new one, or Discard, makes the running one's result
// worthless: the server is asked to stop it, and whatever it still delivers is dropped.

#include "data/FbSession.h"
#include "data/QX_FBConnect.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kestova::patients {

struct FoundPerson {
    std::int32_t personId = 0;
    QString patientNumber, title, lastName, firstName, sex;
    QDate birthDate;
    QString name, info;
};

// A person search. Its columns, in this order: PERSON_ID, PATIENT_ID, TITEL, NACHNAME,
// VORNAME, GESCHLECHT, GEBURTSDATUM, NAME, PERSON_INFO; its parameters by position. It
// reads at most limit + 1 rows: one more than shown tells that there are more.
struct PersonSearchQuery {
    QString sql;
    std::vector<data::DbValue> params;
    int limit = 0;
};

// Runs the search on the transaction (any attachment); more is set when more rows than
// the limit exist, and the rows are cut to the limit.
std::vector<FoundPerson> RunPersonSearch(data::FbTransaction& transaction,
                                         const PersonSearchQuery& query, bool& more);

class TPersonSearcher : public QObject {
    Q_OBJECT
public:
    TPersonSearcher(data::TQXFBConnect& connection, QObject* parent = nullptr);
    // Stops a running search and waits for its worker; its result is not delivered.
    ~TPersonSearcher() override;

    // Starts the search; a search still running is discarded.
    void Start(const PersonSearchQuery& query);
    // Forgets the running and the waiting search.
    void Discard();
    // A search whose result is still wanted is running or waiting.
    bool Searching() const { return wanted_; }

signals:
    void found(const std::vector<kestova::patients::FoundPerson>& persons, bool more);
    void failed(const QString& message);

private:
    void launch(const PersonSearchQuery& query, int generation);
    void finished(int generation, std::vector<FoundPerson> persons, bool more,
                  const QString& error);
    data::FbAttachment& attachmentFor(const data::ConnectParams& params);
    void forgetAttachment();
    void stopRunningSearch();

    data::TQXFBConnect& connection_;
    int generation_ = 0;
    bool running_ = false;
    bool wanted_ = false;
    std::optional<PersonSearchQuery> waiting_;
    // Kept between searches. The worker makes and drops it; the window's thread only asks
    // the server through it to stop a search, under the same lock.
    std::mutex attachmentLock_;
    std::unique_ptr<data::FbAttachment> attachment_;
    data::ConnectParams attachedAs_;
    // Declared last: joined before anything it reaches goes.
    std::jthread worker_;
};

} // namespace kestova::patients
