#pragma once
// The request window's patient search, run on a worker thread over an attachment of its
// own: on a clinic's million persons it reads the whole table, and the window must not
// freeze meanwhile. One search runs at a time; a new one, or Discard, makes the
// running one's result worthless: the server is asked to stop it, and whatever it still
// delivers is dropped.

#include "data/FbSession.h"
#include "data/QX_FBConnect.h"
#include "scheduling/AppointmentRequests.h"

#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kestova::appointments {

class TRequestPersonSearcher : public QObject {
    Q_OBJECT
public:
    TRequestPersonSearcher(data::TQXFBConnect& connection, QObject* parent = nullptr);
    // Stops a running search and waits for its worker; its result is not delivered.
    ~TRequestPersonSearcher() override;

    // Starts a search for the text; a search still running is discarded.
    void Start(const QString& text);
    // Forgets the running and the waiting search.
    void Discard();
    // A search whose result is still wanted is running or waiting.
    bool Searching() const { return wanted_; }

signals:
    void found(const std::vector<scheduling::FoundPerson>& persons, bool more);
    void failed(const QString& message);

private:
    void launch(const QString& text, int generation);
    void finished(int generation, std::vector<scheduling::FoundPerson> persons, bool more,
                  const QString& error);
    data::FbAttachment& attachmentFor(const data::ConnectParams& params);
    void forgetAttachment();
    void stopRunningSearch();

    data::TQXFBConnect& connection_;
    int generation_ = 0;
    bool running_ = false;
    bool wanted_ = false;
    std::optional<QString> waiting_;
    // Kept between searches. The worker makes and drops it; the window's thread only asks
    // the server through it to stop a search, under the same lock.
    std::mutex attachmentLock_;
    std::unique_ptr<data::FbAttachment> attachment_;
    data::ConnectParams attachedAs_;
    // Declared last: joined before anything it reaches goes.
    std::jthread worker_;
};

} // namespace kestova::appointments
