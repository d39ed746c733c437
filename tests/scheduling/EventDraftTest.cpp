// The appointment while the editor holds it: lengths and their texts, the stored times
// of all-day rows, the composed title, the treatment list's statement, and the rules
// that keep every row's start, end and length in step through the edits.

#include "scheduling/EventDraft.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;
using data::MsPerDay;
using data::MsPerMinute;
using data::NaiveMs;

namespace {

// Checks, without a database, the helpers around an appointment being edited and the EventDraft
// that holds its rows. Free functions turn lengths into parts and texts, an end into a day suffix,
// a row into stored times, parts into a title, calendars into the treatment filter statement, and
// two notes into one. An EventDraft is opened with NewAppointment or Stored and changed through
// MoveStart, the per-row setters, AppendRow, RemoveRow and ApplyTreatment. The tests follow each
// row's start, length and link id, the loaded and removed link ids, EventStart, and the minute-cut
// span from ComputeSpan.
constexpr NaiveMs MsPerHour = 60 * MsPerMinute;

// Mar12 is the usual start day. Mar11 lies before it for refused edits, and Mar13 and Mar14 after
// it for moves and multi-day lengths.
const QDate Mar11(2026, 3, 11);
const QDate Mar12(2026, 3, 12);
const QDate Mar13(2026, 3, 13);
const QDate Mar14(2026, 3, 14);

// Seconds and milliseconds are there for the cases that check they are cut.
NaiveMs at(const QDate& date, int hour, int minute = 0, int second = 0, int ms = 0) {
    return data::toNaiveMs(date, QTime(hour, minute, second, ms));
}

// A length of hours and minutes in ms; for example, hm(2, 30) = 2 × 3,600,000 + 30 × 60,000 =
// 9,000,000.
NaiveMs hm(int hours, int minutes) {
    return hours * MsPerHour + minutes * MsPerMinute;
}

constexpr std::int32_t CalA = 101;
constexpr std::int32_t CalB = 102;
constexpr std::int32_t CalC = 103;

// The rows' calendars in row order, to compare which rows remain and in what sequence.
std::vector<std::int32_t> calendarsOf(const EventDraft& draft) {
    std::vector<std::int32_t> ids;
    for (const EventRow& row : draft.rows) {
        ids.push_back(row.resourceId);
    }
    return ids;
}

// ------------------------------------------------------------------ lengths and texts

TEST(EventLengthTest, SplitJoinAndText) {
    struct Case {
        NaiveMs length;
        LengthParts parts;
        const char* text;
    };
    // Days are split off first, then hours and minutes: MsPerDay + 2:30 gives {1, 2, 30} and the
    // text 1:02:30. A length under a day shows as HH:MM with both parts two digits. The day count
    // has no padding, as 12:00:05 shows, and JoinLength must give back each length exactly.
    const std::vector<Case> cases = {
        {MsPerDay + hm(2, 30), {1, 2, 30}, "1:02:30"},
        {hm(0, 45), {0, 0, 45}, "00:45"},
        {0, {0, 0, 0}, "00:00"},
        {hm(10, 5), {0, 10, 5}, "10:05"},
        {hm(23, 59), {0, 23, 59}, "23:59"},
        {2 * MsPerDay, {2, 0, 0}, "2:00:00"},
        {12 * MsPerDay + hm(0, 5), {12, 0, 5}, "12:00:05"},
    };
    for (const Case& c : cases) {
        const LengthParts parts = SplitLength(c.length);
        EXPECT_EQ(parts.days, c.parts.days) << c.text;
        EXPECT_EQ(parts.hours, c.parts.hours) << c.text;
        EXPECT_EQ(parts.minutes, c.parts.minutes) << c.text;
        EXPECT_EQ(JoinLength(c.parts), c.length) << c.text;
        EXPECT_EQ(LengthText(c.length), c.text);
    }
    // Seconds are no part of what the pop-up or the grid shows.
    EXPECT_EQ(SplitLength(hm(1, 30) + 45'000).minutes, 30);
    EXPECT_EQ(LengthText(hm(1, 30) + 45'000), "01:30");
}

TEST(EventLengthTest, TheEndColumnCountsTheDaysAfterTheStartDay) {
    struct Case {
        NaiveMs start, length;
        const char* suffix;
    };
    // The suffix counts the calendar days between the start's date and the end's. 22:00 plus two
    // days ends on the 14th, giving +2; 01:00 plus 22 hours ends at 23:00 the same day, giving no
    // suffix.
    const std::vector<Case> cases = {
        {at(Mar12, 10), MsPerDay + hm(2, 30), " +1"},
        {at(Mar12, 23), hm(2, 0), " +1"},
        {at(Mar12, 10), hm(0, 30), ""},
        {at(Mar12, 0), hm(23, 59), ""},
        {at(Mar12, 23), hm(1, 0), " +1"}, // ends at midnight, on the next day
        {at(Mar12, 22), 2 * MsPerDay, " +2"},
        {at(Mar12, 1), MsPerDay - hm(2, 0), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndDaySuffix({0, CalA, c.start, c.length}), c.suffix)
            << LengthText(c.length).toStdString();
    }
}

TEST(EventStorageTest, AllDayRowsOfInternalAppointmentsFillWholeDays) {
    // The last millisecond of a day, 23:59:59.999, which is 86,399,999 ms after midnight.
    const NaiveMs lastMs = hm(23, 59) + 59'999;
    struct Case {
        const char* what;
        NaiveMs start, length;
        bool allDayInternal;
        NaiveMs begin, end;
    };
    // For all-day internal rows, the begin is the start day's midnight and the end is the start
    // day's last millisecond plus the length's whole days. So 20:00 plus 10 hours still ends on
    // the 12th, and two days and an hour end on the 14th. Other rows store the start and start
    // plus length unchanged, even across midnight.
    const std::vector<Case> cases = {
        {"half an hour", at(Mar12, 10), hm(0, 30), true, at(Mar12, 0), at(Mar12, 0) + lastMs},
        {"one day", at(Mar12, 10), MsPerDay, true, at(Mar12, 0), at(Mar13, 0) + lastMs},
        {"the length counts from midnight", at(Mar12, 20), hm(10, 0), true, at(Mar12, 0),
         at(Mar12, 0) + lastMs},
        {"two days", at(Mar12, 0), 2 * MsPerDay + hm(1, 0), true, at(Mar12, 0),
         at(Mar14, 0) + lastMs},
        {"not all day", at(Mar12, 10), hm(0, 30), false, at(Mar12, 10), at(Mar12, 10, 30)},
        {"not all day, over midnight", at(Mar12, 23), hm(2, 0), false, at(Mar12, 23), at(Mar13, 1)},
    };
    for (const Case& c : cases) {
        const StoredTimes stored = StoredTimesOf({0, CalA, c.start, c.length}, c.allDayInternal);
        EXPECT_EQ(stored.begin, c.begin) << c.what;
        EXPECT_EQ(stored.end, c.end) << c.what;
    }
}

TEST(EventStorageTest, TheComposedTitleLeavesOutWhatIsEmpty) {
    struct Case {
        const char* name;
        bool vip;
        const char* subject;
        const char* treatment;
        const char* title;
    };
    // Present parts are joined with " / ". "VIP - " comes only before a name, so it is dropped
    // when the name is empty, and a name of one space is left out like an empty one.
    const std::vector<Case> cases = {
        {"Muster", true, "Kontrolle", "Punktion", "VIP - Muster / Kontrolle / Punktion"},
        {"Muster", false, "Kontrolle", "", "Muster / Kontrolle"},
        {"Muster", false, "", "Punktion", "Muster / Punktion"},
        {"Muster", true, "", "", "VIP - Muster"},
        {" ", false, "Kontrolle", "Punktion", "Kontrolle / Punktion"},
        {"", true, "", "Punktion", "Punktion"},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposedTitle(c.name, c.vip, c.subject, c.treatment), c.title);
    }
}

TEST(EventStorageTest, TheTreatmentFilterStatementByCalendarCount) {
    struct Case {
        std::vector<std::int32_t> calendars;
        const char* sql;
    };
    // No calendar gives an empty statement. One calendar admits treatments linked to it or linked
    // to none. Two or more chain one self-join per calendar, t1 to tN in the given order, and
    // admit only treatments linked to all of them, so unlinked treatments drop out.
    const std::vector<Case> cases = {
        {{}, ""},
        {{5},
         "select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select thr_treatmentid from "
         "sc_treatments_has_resources WHERE thr_resourceid = 5) OR tr_treatmentid NOT IN (select "
         "sc_treatments_has_resources.thr_treatmentid from sc_treatments_has_resources) ORDER BY "
         "tr_treatmenttitle"},
        {{5, 7},
         "select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select t1.thr_treatmentid "
         "from sc_treatments_has_resources t1 JOIN sc_treatments_has_resources t2 on "
         "t2.thr_treatmentid = t1.thr_treatmentid WHERE (t1.thr_resourceid = 5 AND "
         "t2.thr_resourceid = 7)) ORDER BY tr_treatmenttitle"},
        {{7, 5, 1000001},
         "select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select t1.thr_treatmentid "
         "from sc_treatments_has_resources t1 JOIN sc_treatments_has_resources t2 on "
         "t2.thr_treatmentid = t1.thr_treatmentid JOIN sc_treatments_has_resources t3 on "
         "t3.thr_treatmentid = t1.thr_treatmentid WHERE (t1.thr_resourceid = 7 AND "
         "t2.thr_resourceid = 5 AND t3.thr_resourceid = 1000001)) ORDER BY tr_treatmenttitle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TreatmentFilterSql(c.calendars), c.sql);
    }
}

TEST(EventStorageTest, NoteAfterChoosingATreatment) {
    struct Case {
        const char* note;
        const char* treatmentNote;
        bool replace;
        const char* result;
    };
    // Replacing takes the treatment's note whenever it has one. Appending joins the notes with one
    // space, with no space when the note is empty, and an empty treatment note leaves the note as
    // it is.
    const std::vector<Case> cases = {
        {"", "nüchtern kommen", false, "nüchtern kommen"},
        {"", "nüchtern kommen", true, "nüchtern kommen"},
        {"Rückruf", "nüchtern kommen", true, "nüchtern kommen"},
        {"Rückruf", "nüchtern kommen", false, "Rückruf nüchtern kommen"},
        {"Rückruf", "", false, "Rückruf"},
        {"Rückruf", "", true, "Rückruf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoteWithTreatment(QString::fromUtf8(c.note), QString::fromUtf8(c.treatmentNote),
                                    c.replace),
                  QString::fromUtf8(c.result))
            << c.note << " + " << c.treatmentNote;
    }
}

// Both notes together may be longer than SC_EVENTNOTE holds: the treatment's is cut.
TEST(EventDraftTest, AnAppendedTreatmentNoteIsCutToWhatTheNoteHolds) {
    const QString note(300, QLatin1Char('a'));
    const QString treatmentNote(300, QLatin1Char('b'));
    // 300 a's, one space and the first 199 b's make 500. Only the appended note is shortened,
    // while replacing returns all 300 b's.
    const QString joined = NoteWithTreatment(note, treatmentNote, false);
    EXPECT_EQ(EventNoteLength, 500);
    EXPECT_EQ(joined.size(), EventNoteLength);
    EXPECT_EQ(joined, note + u' ' + QString(199, QLatin1Char('b')));
    EXPECT_EQ(NoteWithTreatment(note, treatmentNote, true), treatmentNote);
}

// ------------------------------------------------------------------ opening

TEST(EventDraftTest, ANewAppointmentHasOneSlotOnTheCalendar) {
    // The 15 becomes the row's length in minutes, 09:00 to 09:15, and 4711 becomes the record's
    // patient id. The record starts as a patient appointment with event id 0 and no stored start
    // or user, and nothing counts as loaded.
    const EventDraft draft = EventDraft::NewAppointment(at(Mar12, 9), CalB, 15, 4711);
    ASSERT_EQ(draft.rows.size(), 1u);
    EXPECT_EQ(draft.rows[0].linkId, 0);
    EXPECT_EQ(draft.rows[0].resourceId, CalB);
    EXPECT_EQ(draft.rows[0].start, at(Mar12, 9));
    EXPECT_EQ(draft.rows[0].end(), at(Mar12, 9, 15));
    EXPECT_EQ(draft.EventStart(), at(Mar12, 9));

    const EventRecord& record = draft.record;
    EXPECT_EQ(record.eventId, 0);
    EXPECT_EQ(record.options, PlainEventOptions);
    EXPECT_EQ(record.state, PatientEventState);
    EXPECT_TRUE(record.patientEvent);
    EXPECT_EQ(record.statusId, 0);
    EXPECT_EQ(record.eventType, 0);
    EXPECT_EQ(record.type, std::optional<std::int32_t>(0));
    EXPECT_EQ(record.patientId, 4711);
    EXPECT_FALSE(record.allDay);
    EXPECT_FALSE(record.eventStart);
    EXPECT_FALSE(record.userId);
    EXPECT_TRUE(draft.LoadedLinkIds().empty());
}

TEST(EventDraftTest, AStoredAppointmentStartsAtItsStoredStartOrItsEarliestRow) {
    // Row 12 is second but starts earliest, at 09:30.
    const std::vector<EventRow> rows = {{11, CalA, at(Mar12, 10), hm(0, 30)},
                                        {12, CalB, at(Mar12, 9, 30), hm(1, 0)},
                                        {13, CalC, at(Mar12, 11), hm(0, 15)}};
    struct Case {
        const char* what;
        std::optional<NaiveMs> storedStart;
        NaiveMs eventStart;
    };
    const std::vector<Case> cases = {
        {"stored start", at(Mar12, 8), at(Mar12, 8)},
        {"no stored start: the earliest row", std::nullopt, at(Mar12, 9, 30)},
    };
    // A stored start wins over the rows; without one, EventStart is the earliest row start.
    // LoadedLinkIds keeps row order, and nothing is removed right after loading.
    for (const Case& c : cases) {
        EventRecord record;
        record.eventId = 77;
        record.eventStart = c.storedStart;
        record.subject = "Kontrolle";
        const EventDraft draft = EventDraft::Stored(record, rows);
        EXPECT_EQ(draft.EventStart(), c.eventStart) << c.what;
        EXPECT_EQ(draft.record.eventId, 77) << c.what;
        EXPECT_EQ(draft.record.subject, "Kontrolle") << c.what;
        EXPECT_EQ(draft.rows.size(), 3u) << c.what;
        EXPECT_EQ(draft.LoadedLinkIds(), (std::vector<std::int32_t>{11, 12, 13})) << c.what;
        EXPECT_TRUE(draft.RemovedLinkIds().empty()) << c.what;
    }
    // With no rows and no stored start, EventStart is 0.
    EXPECT_EQ(EventDraft::Stored({}, {}).EventStart(), 0);
}

// ------------------------------------------------------------------ editing rows

TEST(EventDraftTest, MovingTheStartMovesThePackageAndKeepsLengths) {
    EventDraft draft = EventDraft::Stored({}, {{11, CalA, at(Mar12, 9), hm(0, 30)},
                                               {12, CalB, at(Mar12, 9, 30), hm(1, 0)},
                                               {13, CalC, at(Mar12, 23, 45), hm(0, 45)}});
    ASSERT_EQ(draft.EventStart(), at(Mar12, 9));
    // Each row moves by the same amount as EventStart, here one day and 30 minutes, so 23:45 on
    // the 12th becomes 00:15 on the 14th. Lengths and link ids stay the same.
    draft.MoveStart(at(Mar13, 9, 30));
    const std::vector<NaiveMs> starts = {at(Mar13, 9, 30), at(Mar13, 10), at(Mar14, 0, 15)};
    const std::vector<NaiveMs> lengths = {hm(0, 30), hm(1, 0), hm(0, 45)};
    ASSERT_EQ(draft.rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(draft.rows[i].start, starts[i]) << i;
        EXPECT_EQ(draft.rows[i].length, lengths[i]) << i;
        EXPECT_EQ(draft.rows[i].linkId, std::int32_t(11 + i)) << i;
    }
    EXPECT_EQ(draft.EventStart(), at(Mar13, 9, 30));
    // Moving back by the same amount restores the original times.
    draft.MoveStart(at(Mar12, 9));
    EXPECT_EQ(draft.rows[2].start, at(Mar12, 23, 45));
}

TEST(EventDraftTest, GridEditsKeepStartEndAndLengthInStep) {
    using Edit = std::function<bool(EventDraft&)>;
    struct Case {
        const char* what;
        NaiveMs start, length; // before
        Edit edit;
        bool accepted;
        NaiveMs newStart, newLength;
    };
    // The start and length setters' own results are not used, and their wrappers report true. The
    // end setters' bool tells whether the edit was taken.
    const auto startDate = [](QDate d) {
        return [d](EventDraft& e) { return e.SetStartDate(0, d), true; };
    };
    const auto startTime = [](QTime t) {
        return [t](EventDraft& e) { return e.SetStartTime(0, t), true; };
    };
    const auto endDate = [](QDate d) { return [d](EventDraft& e) { return e.SetEndDate(0, d); }; };
    const auto endTime = [](QTime t) { return [t](EventDraft& e) { return e.SetEndTime(0, t); }; };
    const auto length = [](NaiveMs l) {
        return [l](EventDraft& e) { return e.SetLength(0, l), true; };
    };
    const NaiveMs ten = at(Mar12, 10);
    // Start edits move the row and keep its length, end edits keep the start and change the
    // length, and an end before the start is refused with nothing changed. An end time applies to
    // the end's own date: 23:00 plus 2 hours ends at 01:00 on the 13th, so 00:30 gives 1:30.
    // Moving that end's date to the 12th would put 01:00 before 23:00 and is refused. By contrast,
    // 09:00 plus a day and 2 hours, moved to the 12th, ends at 11:00, a length of 2 hours. A
    // negative length leaves the row as it was.
    const std::vector<Case> cases = {
        {"start time moves the row", ten, hm(1, 0), startTime(QTime(11, 30)), true,
         at(Mar12, 11, 30), hm(1, 0)},
        {"start date moves the row", ten, hm(1, 0), startDate(Mar14), true, at(Mar14, 10),
         hm(1, 0)},
        {"start time keeps a length of days", ten, MsPerDay + hm(2, 30), startTime(QTime(8, 0)),
         true, at(Mar12, 8), MsPerDay + hm(2, 30)},
        {"end time stretches the row", ten, hm(1, 0), endTime(QTime(12, 15)), true, ten, hm(2, 15)},
        {"end date stretches the row", ten, hm(1, 0), endDate(Mar13), true, ten,
         MsPerDay + hm(1, 0)},
        {"end at the start", ten, hm(1, 0), endTime(QTime(10, 0)), true, ten, 0},
        {"end time before the start is refused", ten, hm(1, 0), endTime(QTime(9, 59)), false, ten,
         hm(1, 0)},
        {"end date before the start is refused", ten, hm(1, 0), endDate(Mar11), false, ten,
         hm(1, 0)},
        {"end time on the end's day after midnight", at(Mar12, 23), hm(2, 0), endTime(QTime(0, 30)),
         true, at(Mar12, 23), hm(1, 30)},
        {"end date back to the start day", at(Mar12, 23), hm(2, 0), endDate(Mar12), false,
         at(Mar12, 23), hm(2, 0)},
        {"end date back to the start day, later time", at(Mar12, 9), MsPerDay + hm(2, 0),
         endDate(Mar12), true, at(Mar12, 9), hm(2, 0)},
        {"length", ten, hm(1, 0), length(MsPerDay + hm(0, 5)), true, ten, MsPerDay + hm(0, 5)},
        {"a negative length is not taken", ten, hm(1, 0), length(-hm(0, 5)), true, ten, hm(1, 0)},
    };
    for (const Case& c : cases) {
        EventDraft draft = EventDraft::Stored({}, {{5, CalA, c.start, c.length}});
        EXPECT_EQ(c.edit(draft), c.accepted) << c.what;
        EXPECT_EQ(draft.rows[0].start, c.newStart) << c.what;
        EXPECT_EQ(draft.rows[0].length, c.newLength) << c.what;
        EXPECT_EQ(draft.EventStart(), c.start) << c.what; // only MoveStart moves it
    }
    EventDraft draft = EventDraft::Stored({}, {{5, CalA, ten, hm(1, 0)}});
    // Row index 1 does not exist in a one-row draft, so the edit is refused.
    EXPECT_FALSE(draft.SetEndTime(1, QTime(12, 0))); // no such row
}

TEST(EventDraftTest, AppendedRowsStartAtTheEditorsStart) {
    TreatmentInfo treatment;
    treatment.id = 9;
    treatment.length = hm(0, 45);
    TreatmentInfo noLength = treatment;
    noLength.length = 0;
    struct Case {
        const char* what;
        bool patientEvent;
        std::int32_t recordTreatment;
        std::optional<TreatmentInfo> treatment;
        NaiveMs length;
    };
    // The treatment's 45 minutes are used only when the appointment is a patient one, the record's
    // treatment id is set and the given treatment has a length. Otherwise the row gets the
    // 20-minute slot passed to AppendRow.
    const std::vector<Case> cases = {
        {"the treatment's length", true, 9, treatment, hm(0, 45)},
        {"a treatment without length: one slot", true, 9, noLength, hm(0, 20)},
        {"no treatment chosen: one slot", true, 0, treatment, hm(0, 20)},
        {"no treatment row: one slot", true, 9, std::nullopt, hm(0, 20)},
        {"an internal appointment: one slot", false, 9, treatment, hm(0, 20)},
    };
    for (const Case& c : cases) {
        EventDraft draft = EventDraft::NewAppointment(at(Mar12, 9), CalA, 20, 0);
        draft.record.patientEvent = c.patientEvent;
        draft.record.treatmentId = c.recordTreatment;
        // MoveStart sets EventStart to 14:00, and row 0 is then moved to 16:00 by hand; the
        // appended row must still start at 14:00.
        draft.MoveStart(at(Mar12, 14));
        draft.rows[0].start = at(Mar12, 16); // a row moved on its own does not count
        draft.AppendRow(CalC, 20, c.treatment);
        ASSERT_EQ(draft.rows.size(), 2u) << c.what;
        EXPECT_EQ(draft.rows[1].linkId, 0) << c.what;
        EXPECT_EQ(draft.rows[1].resourceId, CalC) << c.what;
        EXPECT_EQ(draft.rows[1].start, at(Mar12, 14)) << c.what;
        EXPECT_EQ(draft.rows[1].length, c.length) << c.what;
    }
}

TEST(EventDraftTest, RemovedRowsAreTheLoadedOnesNoRowCarries) {
    EventDraft draft = EventDraft::Stored({}, {{11, CalA, at(Mar12, 9), hm(0, 30)},
                                               {12, CalB, at(Mar12, 9), hm(0, 30)},
                                               {13, CalC, at(Mar12, 9), hm(0, 30)}});
    // The appended row carries link id 0, so it never shows up among the removed ids.
    draft.AppendRow(CalA, 15, std::nullopt);
    // Removing index 1 takes the CalB row with link 12; index 7 is out of range and ignored.
    draft.RemoveRow(1);
    draft.RemoveRow(7); // no such row
    EXPECT_EQ(calendarsOf(draft), (std::vector<std::int32_t>{CalA, CalC, CalA}));
    // RemovedLinkIds lists the loaded link ids that no current row carries, while LoadedLinkIds
    // stays as loaded.
    EXPECT_EQ(draft.RemovedLinkIds(), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(draft.LoadedLinkIds(), (std::vector<std::int32_t>{11, 12, 13}));

    // With every row gone, every loaded id counts as removed.
    draft.rows.clear();
    EXPECT_EQ(draft.RemovedLinkIds(), (std::vector<std::int32_t>{11, 12, 13}));
}

// ------------------------------------------------------------------ treatments

TreatmentInfo treatmentOnAandB() {
    TreatmentInfo treatment;
    treatment.id = 31;
    treatment.title = "Punktion";
    treatment.length = hm(1, 0);
    // Each calendar entry gives a calendar, a start offset and a length in minutes: CalA from the
    // start for 30 minutes, and CalB 30 minutes later for 45, as the ApplyTreatment test checks.
    treatment.calendars = {{CalA, 0, 30}, {CalB, 30, 45}};
    return treatment;
}

TEST(EventTreatmentTest, TheCalendarQuestionOnlyWhenARowLiesElsewhere) {
    TreatmentInfo noCalendars = treatmentOnAandB();
    noCalendars.calendars.clear();
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;
        TreatmentInfo treatment;
        bool question;
    };
    // The question is needed only if some row lies on a calendar outside the treatment's list.
    // With no rows, or with a treatment without calendars, there is nothing to ask.
    const std::vector<Case> cases = {
        {"a row elsewhere", {CalA, CalC}, treatmentOnAandB(), true},
        {"every row on the treatment's calendars", {CalB, CalA, CalA}, treatmentOnAandB(), false},
        {"no rows", {}, treatmentOnAandB(), false},
        {"a treatment without calendars", {CalC}, noCalendars, false},
    };
    for (const Case& c : cases) {
        EventDraft draft = EventDraft::Stored({}, {});
        for (const std::int32_t calendar : c.rows) {
            draft.AppendRow(calendar, 15, std::nullopt);
        }
        EXPECT_EQ(draft.TreatmentNeedsCalendarQuestion(c.treatment), c.question) << c.what;
    }
}

TEST(EventTreatmentTest, ATreatmentsCalendarsReplaceOrJoinTheRows) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;
        CalendarChoice choice;
        std::vector<std::int32_t> result;
    };
    // Keep leaves all existing rows when one lies elsewhere, even the CalA row, and appends one
    // row per treatment calendar; Replace drops all rows first. When every row is already on the
    // treatment's calendars, they are dropped under Keep too.
    const std::vector<Case> cases = {
        {"keep", {CalA, CalC}, CalendarChoice::Keep, {CalA, CalC, CalA, CalB}},
        {"replace", {CalA, CalC}, CalendarChoice::Replace, {CalA, CalB}},
        {"all on the treatment's calendars: dropped anyway",
         {CalB},
         CalendarChoice::Keep,
         {CalA, CalB}},
        {"no rows", {}, CalendarChoice::Keep, {CalA, CalB}},
    };
    for (const Case& c : cases) {
        EventDraft draft = EventDraft::Stored({}, {});
        // On an empty draft, MoveStart sets the start that appended rows and the treatment rows
        // count from.
        draft.MoveStart(at(Mar12, 9));
        for (const std::int32_t calendar : c.rows) {
            draft.AppendRow(calendar, 15, std::nullopt);
        }
        draft.ApplyTreatment(treatmentOnAandB(), c.choice);
        EXPECT_EQ(calendarsOf(draft), c.result) << c.what;
        EXPECT_EQ(draft.record.treatmentId, 31) << c.what;
        const std::size_t kept = c.result.size() - 2;
        ASSERT_EQ(draft.rows.size(), kept + 2) << c.what;
        for (std::size_t i = 0; i < kept; ++i) {
            EXPECT_EQ(draft.rows[i].start, at(Mar12, 9)) << c.what;
            EXPECT_EQ(draft.rows[i].length, hm(0, 15)) << c.what;
        }
        // The treatment rows follow the kept ones: CalA at 09:00 for 30 minutes and CalB at 09:30
        // for 45, from the offsets and lengths in treatmentOnAandB.
        EXPECT_EQ(draft.rows[kept].start, at(Mar12, 9)) << c.what;
        EXPECT_EQ(draft.rows[kept].length, hm(0, 30)) << c.what;
        EXPECT_EQ(draft.rows[kept + 1].start, at(Mar12, 9, 30)) << c.what;
        EXPECT_EQ(draft.rows[kept + 1].length, hm(0, 45)) << c.what;
    }
}

TEST(EventTreatmentTest, ATreatmentWithoutCalendarsSetsEveryRowsLength) {
    EventDraft draft = EventDraft::Stored(
        {}, {{11, CalA, at(Mar12, 9), hm(0, 15)}, {12, CalC, at(Mar12, 10), MsPerDay + hm(2, 0)}});
    TreatmentInfo treatment = treatmentOnAandB();
    treatment.calendars.clear();
    treatment.length = hm(1, 20);
    // Without calendars, the rows stay and each keeps its start and link id while its length
    // becomes the treatment's 1:20. The row that ran a day and 2 hours from 10:00 now ends at
    // 11:20 on the 12th.
    draft.ApplyTreatment(treatment, CalendarChoice::Keep);
    ASSERT_EQ(draft.rows.size(), 2u);
    EXPECT_EQ(draft.rows[0].end(), at(Mar12, 10, 20));
    EXPECT_EQ(draft.rows[1].end(), at(Mar12, 11, 20));
    EXPECT_EQ(draft.rows[1].linkId, 12);
    EXPECT_EQ(draft.record.treatmentId, 31);
}

// ------------------------------------------------------------------ the span

TEST(EventDraftTest, TheSpanRunsFromTheEarliestStartToTheLatestEndInWholeMinutes) {
    // An empty draft has no span.
    EXPECT_FALSE(EventDraft::Stored({}, {}).ComputeSpan());
    struct Case {
        const char* what;
        std::vector<EventRow> rows;
        NaiveMs start, end;
    };
    // The span runs from the earliest start to the latest end, with seconds and milliseconds cut
    // off: 09:00:45.5 plus 1:15:14 ends at 10:15:59.5 and gives 09:00 to 10:15. In the three-row
    // case, the start comes from the 08:30 row and the end from the three-hour 09:00 row, not from
    // the 10:00 row that starts last.
    const std::vector<Case> cases = {
        {"one row", {{0, CalA, at(Mar12, 9), hm(0, 30)}}, at(Mar12, 9), at(Mar12, 9, 30)},
        {"seconds and milliseconds are cut",
         {{0, CalA, at(Mar12, 9, 0, 45, 500), hm(1, 15) + 14'000}},
         at(Mar12, 9),
         at(Mar12, 10, 15)},
        {"a later row that ends earlier",
         {{0, CalA, at(Mar12, 9), hm(3, 0)},
          {0, CalB, at(Mar12, 8, 30), hm(0, 30)},
          {0, CalC, at(Mar12, 10), hm(0, 15)}},
         at(Mar12, 8, 30),
         at(Mar12, 12)},
        {"over midnight", {{0, CalA, at(Mar12, 23), hm(2, 0)}}, at(Mar12, 23), at(Mar13, 1)},
    };
    for (const Case& c : cases) {
        const auto span = EventDraft::Stored({}, c.rows).ComputeSpan();
        ASSERT_TRUE(span) << c.what;
        EXPECT_EQ(span->start, c.start) << c.what;
        EXPECT_EQ(span->end, c.end) << c.what;
    }
}

} // namespace
