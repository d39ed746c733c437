// Two workstations, two processes, at the same moment: booking the last place of a
// slot, and changing the same appointment. Each race runs several rounds, since which
// save comes first is up to the machine.

#include "data/NaiveTime.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova;

namespace {

// Each round uses its own Monday and its own event id, so rows left by earlier rounds in the
// shared database never touch the slot being raced.
constexpr int Rounds = 8;
// Mondays from 2031-03-03 on, 09:00.
qint64 mondayNine(int round) {
    // Round 0 gives 2031-03-03 09:00 and round 1 gives 2031-03-10 09:00, as naive milliseconds,
    // which is the start form the program's book mode takes.
    return data::toNaiveMs(QDate(2031, 3, 3).addDays(7 * round), QTime(9, 0));
}

class BookingRaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The database is created once for the whole suite, so both tests and all their rounds
        // write into the same file.
        file_ = test::createDatabase("booking_race");
        // One place at a time on the first calendar, ten on the second, weekdays all day.
        for (const auto& [calendar, limit] : {std::pair{501, 1}, std::pair{502, 10}}) {
            // Only the Monday columns and MAXTERMINE are filled, which is why every race day is a
            // Monday: calendar 501 allows one appointment per slot, 502 allows ten.
            test::runAsSysdba(file_, QString("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, "
                                             "OB_GROUPID) values (%1, 'Raum %1', 5)")
                                         .arg(calendar));
            test::runAsSysdba(
                file_, QString("insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, "
                               "MO_BEGINN, MO_ENDE, MAXTERMINE) values (next value for "
                               "RESOURCE_WORKTIME_ID_GEN, %1, '07:00', '19:00', %2)")
                           .arg(calendar)
                           .arg(limit));
        }
    }

    // Both workstations, started together; what each printed, in the order given.
    static std::pair<QString, QString> race(const QStringList& first, const QStringList& second) {
        // A fresh folder per race means the program's meeting wait counts exactly these two
        // workstations' marker files.
        QTemporaryDir meeting;
        QProcess a, b;
        for (auto [process, arguments] : {std::pair{&a, &first}, std::pair{&b, &second}}) {
            // Errors go straight to the test log, while standard output stays buffered to be read
            // as the outcome.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Both processes are started before either is awaited, so their checks and saves
            // overlap.
            process->start(QString(BOOKING_RACE_PROGRAM),
                           QStringList{QString::fromStdString(file_), meeting.path()} + *arguments);
        }
        for (QProcess* process : {&a, &b}) {
            // EXPECT rather than ASSERT here, so the second process is still awaited if the first
            // fails.
            EXPECT_TRUE(process->waitForFinished(120'000));
            // The program returns 2 on bad arguments and 3 when the reload fails, so 0 means one
            // of its outcomes was printed.
            EXPECT_EQ(process->exitCode(), 0);
        }
        return {QString::fromUtf8(a.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(b.readAllStandardOutput()).trimmed()};
    }

    static inline std::string file_;
};

TEST_F(BookingRaceTest, TheSecondBookingOfTheLastPlaceIsWarnedWithTheFirstCounted) {
    for (int round = 0; round < Rounds; ++round) {
        const QString start = QString::number(mondayNine(round));
        // Both workstations book the same start on the one-place calendar.
        const auto [a, b] = race({"a", "book", start}, {"b", "book", start});
        const QStringList outcomes = QStringList{a, b};
        EXPECT_EQ(outcomes.count("saved"), 1)
            << "round " << round << ": " << a.toStdString() << " / " << b.toStdString();
        // The loser must report exactly one conflict, the winner's booking.
        EXPECT_EQ(outcomes.count("warned 1"), 1) << "round " << round;
        // Only the winning booking is stored; the warned one must leave no row.
        EXPECT_EQ(test::numberAsSysdba(
                      file_, QString("select count(*) from LINKED_TO_RESOURCE where "
                                     "LT_RESOURCEID = 501 and BEGINN = dateadd(%1 millisecond to "
                                     "timestamp '1970-01-01 00:00')")
                                 .arg(start)),
                  1)
            << "round " << round;
    }
}

TEST_F(BookingRaceTest, AStaleSaveNeverPutsBackTheRowsAnotherWorkstationMoved) {
    for (int round = 0; round < Rounds; ++round) {
        const int eventId = 9000 + round;
        // The wide calendar is used so that the mover's later slot never hits a place limit and
        // only the stale change can fail.
        const qint64 start = mondayNine(round) + 2 * 3'600'000; // 11:00, on the wide calendar
        test::runAsSysdba(file_, QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSUBJECT) "
                                         "values (%1, 'Kontrolle')")
                                     .arg(eventId));
        // One row of 15 minutes, the same length as the program's quarter.
        test::runAsSysdba(
            file_, QString("insert into LINKED_TO_RESOURCE (LT_EVENTID, LT_RESOURCEID, BEGINN, "
                           "ENDE) values (%1, 502, dateadd(%2 millisecond to timestamp "
                           "'1970-01-01 00:00'), dateadd(%3 millisecond to timestamp "
                           "'1970-01-01 00:00'))")
                       .arg(eventId)
                       .arg(start)
                       .arg(start + 900'000));
        const QString id = QString::number(eventId);
        const auto [mover, noter] = race({"mover", "change", id}, {"noter", "change", id});
        const QStringList outcomes = QStringList{mover, noter};
        // ASSERT stops the round here, because the checks below assume exactly one saved change.
        ASSERT_EQ(outcomes.count("saved"), 1)
            << "round " << round << ": " << mover.toStdString() << " / " << noter.toStdString();
        EXPECT_EQ(outcomes.count("changed meanwhile"), 1) << "round " << round;
        // The mover shifts the start by an hour, so a moved row begins at 12:00.
        const std::int64_t movedRows = test::numberAsSysdba(
            file_, QString("select count(*) from LINKED_TO_RESOURCE where LT_EVENTID = %1 and "
                           "BEGINN = dateadd(%2 millisecond to timestamp '1970-01-01 00:00')")
                       .arg(eventId)
                       .arg(start + 3'600'000));
        // The inserted appointment has no note, so a note appears only if the noter's save went
        // in.
        const std::int64_t notes = test::numberAsSysdba(
            file_, QString("select count(*) from SCHEDULEREVENT where SC_EVENTID = %1 and "
                           "SC_EVENTNOTE is not null")
                       .arg(eventId));
        // Exactly the saved change is in: the move, or the note on the unmoved row.
        EXPECT_EQ(movedRows, mover == "saved" ? 1 : 0) << "round " << round;
        EXPECT_EQ(notes, noter == "saved" ? 1 : 0) << "round " << round;
    }
}

} // namespace
