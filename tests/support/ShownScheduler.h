#pragma once
// The scheduler window on a test database with everything it works with, shown (unless
// told otherwise) and loading; tests wait for loaded(). The status bar's last text is
// kept in `status`.

#include "data/SchedulerStore.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/TestServer.h"

#include <QSize>
#include <memory>

namespace kestova::test {

struct ShownScheduler {
    explicit ShownScheduler(const std::string& file, QSize size = {1400, 900}, bool show = true)
        : connection(programConnection(file)), dm(*connection), workingTimes(*connection, store) {
        workingTimes.LoadTypeNames();
        window = std::make_unique<scheduler::TVELScheduler>(
            nullptr, scheduler::TSchedulerContext{dm, *connection, store, workingTimes,
                                                  [this](const QString& text, bool warning) {
                                                      status = text;
                                                      statusWarns = warning;
                                                  }});
        window->resize(size);
        if (show) {
            window->show();
        }
    }
    bool loaded() const {
        return !window->Reloader.IsReloading() && window->HasCalendars() &&
               window->cxScheduler->isVisible();
    }

    std::unique_ptr<data::TZORFBConnect> connection;
    data::TDM dm;
    data::TSchedulerStore store;
    scheduling::TVELArbeitszeit workingTimes;
    QString status;
    bool statusWarns = false;
    std::unique_ptr<scheduler::TVELScheduler> window; // last: gone before what it uses
};

} // namespace kestova::test
