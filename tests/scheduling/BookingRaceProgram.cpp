// One workstation of booking_race_test: loads the calendars, working times and
// appointments as the scheduler does, checks its appointment, waits until the other
// workstation has checked too, and saves the way the editor does.
//
//   booking_race_program <database file> <meeting folder> <name> book <start ms>
//   booking_race_program <database file> <meeting folder> <name> change <event id>
//
// "book" books a new appointment on the limited calendar at the start; "change" loads a
// stored appointment and, as "mover", moves it an hour later, otherwise changes its
// note. It prints "saved", "warned <number of conflicts>" or "changed meanwhile".

#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"
#include "scheduling/CalendarList.h"
#include "scheduling/EventSaving.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace kestova;

namespace {

constexpr std::int32_t Limited = 501;
constexpr data::NaiveMs Quarter = 15 * 60 * 1000;

void loadStore(data::TStoreReloader& reloader) {
    QEventLoop loop;
    QObject::connect(&reloader, &data::TStoreReloader::reloadFinished, &loop, &QEventLoop::quit);
    QObject::connect(&reloader, &data::TStoreReloader::reloadFailed, [](const QString& text) {
        std::fprintf(stderr, "reload failed: %s\n", qPrintable(text));
        std::exit(3);
    });
    reloader.StartReload();
    loop.exec();
}

// Both workstations have checked before either saves.
void meet(const QString& folder, const QString& name) {
    QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
    while (QDir(folder).entryList(QDir::Files).size() < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: booking_race_program <file> <folder> <name> book|change ...\n");
        return 2;
    }
    const std::string file = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QString mode = QString::fromLocal8Bit(argv[4]);
    const qint64 value = QString::fromLocal8Bit(argv[5]).toLongLong();

    auto connection = test::programConnection(file);
    data::TSchedulerStore store;
    scheduling::TVELArbeitszeit workingTimes(*connection, store);
    workingTimes.LoadTypeNames();
    store.SetCalendars(scheduling::ReadCalendars(*connection));
    workingTimes.LoadWorkingTimes(15);
    data::TStoreReloader reloader(store, *connection);
    loadStore(reloader);

    scheduling::EventDraft draft;
    scheduling::SaveOptions options;
    options.patientEvent = false;
    if (mode == QLatin1String("book")) {
        draft.record.subject = draft.record.title = QStringLiteral("Wettlauf ") + name;
        draft.rows = {{0, Limited, value, Quarter}};
    } else {
        draft = *scheduling::LoadStoredEvent(*connection, static_cast<std::int32_t>(value));
        if (name == QLatin1String("mover")) {
            draft.MoveStart(draft.EventStart() + 4 * Quarter);
        } else {
            draft.record.note = QStringLiteral("Bitte nuechtern kommen");
        }
    }
    scheduling::BookingRecheck recheck;
    recheck.catchUp = [&] { reloader.CatchUp(); };
    recheck.check = [&] { return scheduling::CheckDraftRows(workingTimes, draft, 0); };
    recheck.accepted = recheck.check();

    meet(folder, name);
    try {
        scheduling::SaveEventDraft(*connection, draft, options, &recheck);
        std::printf("saved\n");
    } catch (const scheduling::BookedMeanwhileError& e) {
        std::printf("warned %zu\n", e.Conflicts().size());
    } catch (const scheduling::EventChangedError&) {
        std::printf("changed meanwhile\n");
    }
    return 0;
}
