// Appointment requests without a database or a window: which calendar and start a
// take-over chooses, the appointment it makes, the request handed over from an
// appointment, the condition for freed time, and the window's patient search statement.

#include "scheduling/AppointmentRequests.h"

#include <gtest/gtest.h>
#include <map>

using namespace kestova;
using namespace kestova::scheduling;
using data::MsPerMinute;
using data::NaiveMs;

namespace {

const QDate Day(2026, 3, 12);

// Times on the request's day, which is the day the finder is expected to receive.
NaiveMs at(int hour, int minute = 0) {
    return data::toNaiveMs(Day, QTime(hour, minute));
}

// Every request shares its id, patient, afternoon day part and 40-minute duration. Only the three
// calendar ids vary, and 0 leaves a place empty.
AppointmentRequest request(std::int32_t first, std::int32_t second, std::int32_t third) {
    AppointmentRequest r;
    r.id = 7;
    r.patientId = 1;
    r.date = Day;
    r.dayPart = AfternoonPart;
    r.duration = 40;
    r.calendar1 = first;
    r.calendar2 = second;
    r.calendar3 = third;
    r.title = QStringLiteral("Kontrolle");
    r.note = QStringLiteral("nüchtern");
    return r;
}

// Free times by calendar; every call is recorded.
struct FreeTimes {
    // A calendar missing from this map has no free time.
    std::map<std::int32_t, NaiveMs> free;
    // Calendar ids in the order the finder was called, used to check the search order and the
    // skipping of empty places.
    std::vector<std::int32_t> asked;
    // The returned function captures this, so the FreeTimes object must outlive it. Its
    // expectations also check that the request's day part, duration and date reach the finder
    // unchanged.
    FirstFreeTimeFn fn() {
        return [this](std::int32_t calendar, int dayPart, int minutes,
                      const QDate& day) -> std::optional<NaiveMs> {
            EXPECT_EQ(dayPart, AfternoonPart);
            EXPECT_EQ(minutes, 40);
            EXPECT_EQ(day, Day);
            asked.push_back(calendar);
            const auto found = free.find(calendar);
            if (found == free.end()) {
                return std::nullopt;
            }
            return found->second;
        };
    }
};

} // namespace

TEST(AppointmentRequestsTest, TakeOverSearchesTheCalendarsInOrderSkippingEmptyOnes) {
    struct Case {
        const char* what;
        std::int32_t c1, c2, c3;
        std::map<std::int32_t, NaiveMs> free;
        std::vector<std::int32_t> asked;
        std::optional<std::int32_t> calendar;
    };
    // The search stops at the first calendar with a free time. In the first case calendar 4 is
    // free earlier, at 12:00, yet it is never asked. A calendar id of 0 is never passed to the
    // finder, and when no calendar is free there is no slot.
    const Case cases[] = {
        {"first free", 3, 4, 5, {{3, at(13)}, {4, at(12)}}, {3}, 3},
        {"first booked, alternative free", 3, 4, 5, {{4, at(10)}}, {3, 4}, 4},
        {"only the third free", 3, 4, 5, {{5, at(15)}}, {3, 4, 5}, 5},
        {"empty first searches the alternatives", 0, 4, 5, {{5, at(14)}}, {4, 5}, 5},
        {"empty first and second", 0, 0, 5, {{5, at(14)}}, {5}, 5},
        {"nothing free", 3, 0, 5, {}, {3, 5}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's free times are copied in, and the call record starts empty.
        FreeTimes times{c.free, {}};
        const auto slot = ChooseTakeOverSlot(request(c.c1, c.c2, c.c3), times.fn());
        EXPECT_EQ(times.asked, c.asked);
        ASSERT_EQ(slot.has_value(), c.calendar.has_value());
        if (slot) {
            EXPECT_EQ(slot->calendarId, *c.calendar);
            // The slot keeps the exact time the finder returned for that calendar.
            EXPECT_EQ(slot->start, c.free.at(*c.calendar));
        }
    }
}

TEST(AppointmentRequestsTest, TheTakenOverAppointmentLastsAsLongAsTheRequestOnTheFoundCalendar) {
    const AppointmentRequest wish = request(3, 4, 0);
    // The draft holds one row on the slot's calendar, lasting the request's 40 minutes, so the
    // event ends at 10:40. The request's title fills both the title and the subject.
    const EventDraft draft = TakeOverDraft(wish, TakeOverSlot{4, at(10)}, 15);
    ASSERT_EQ(draft.rows.size(), 1u);
    EXPECT_EQ(draft.rows[0].resourceId, 4);
    EXPECT_EQ(draft.rows[0].start, at(10));
    EXPECT_EQ(draft.rows[0].length, 40 * MsPerMinute);
    EXPECT_EQ(draft.record.eventStart, at(10));
    EXPECT_EQ(draft.record.eventFinish, at(10, 40));
    EXPECT_EQ(draft.record.patientId, 1);
    EXPECT_TRUE(draft.record.patientEvent);
    EXPECT_EQ(draft.record.title, QStringLiteral("Kontrolle"));
    EXPECT_EQ(draft.record.subject, QStringLiteral("Kontrolle"));
    EXPECT_EQ(draft.record.note, QStringLiteral("nüchtern"));
    EXPECT_EQ(draft.EventStart(), at(10));

    AppointmentRequest noLength = wish;
    noLength.duration = 0;
    // A request of zero minutes takes the length given as the third argument, here 15 minutes.
    const EventDraft slot = TakeOverDraft(noLength, TakeOverSlot{3, at(9)}, 15);
    ASSERT_EQ(slot.rows.size(), 1u);
    EXPECT_EQ(slot.rows[0].length, 15 * MsPerMinute);
}

TEST(AppointmentRequestsTest, ARequestWithoutCalendarsStartsAtEightWithoutRows) {
    // HasCalendar is true as soon as any of the three ids is set, as the third id alone shows.
    const AppointmentRequest wish = request(0, 0, 0);
    EXPECT_FALSE(wish.HasCalendar());
    EXPECT_TRUE(request(0, 0, 5).HasCalendar());
    // Without a slot no row is made, and the event starts at 08:00 of the request's day and ends
    // 40 minutes later.
    const EventDraft draft = TakeOverDraft(wish, std::nullopt, 15);
    EXPECT_TRUE(draft.rows.empty());
    EXPECT_EQ(draft.record.eventStart, at(8));
    EXPECT_EQ(draft.record.eventFinish, at(8, 40));
    EXPECT_EQ(draft.EventStart(), at(8));
}

TEST(AppointmentRequestsTest, TheHandedOverRequestTakesTheAppointmentsValues) {
    HandOverSource source;
    source.day = Day;
    source.eventId = 55;
    source.patientId = 9;
    source.treatmentText = QStringLiteral("Punktion");
    source.title = QStringLiteral("Muster / Kontrolle");
    source.note = QStringLiteral("Notiz");
    source.firstRow = EventRow{0, 501, at(10), 90 * MsPerMinute};
    // The title joins the treatment text and the appointment title with "; ", and the day part is
    // 0. The first row's calendar and its 90-minute length become calendar1 and the duration.
    AppointmentRequest made = RequestFromAppointment(source);
    EXPECT_EQ(made.date, Day);
    EXPECT_EQ(made.linkedEvent, 55);
    EXPECT_EQ(made.patientId, 9);
    EXPECT_EQ(made.title, QStringLiteral("Punktion; Muster / Kontrolle"));
    EXPECT_EQ(made.note, QStringLiteral("Notiz"));
    EXPECT_EQ(made.dayPart, 0);
    EXPECT_EQ(made.calendar1, 501);
    EXPECT_EQ(made.duration, 90);

    source.eventId = 0; // a new appointment not saved first
    source.treatmentText.clear();
    source.firstRow.reset();
    made = RequestFromAppointment(source);
    // An event id of 0 links no event. An empty treatment leaves the title without the separator,
    // and no first row leaves the calendar and duration at 0.
    EXPECT_EQ(made.linkedEvent, NoLinkedEvent);
    EXPECT_EQ(made.title, QStringLiteral("Muster / Kontrolle"));
    EXPECT_EQ(made.calendar1, 0);
    EXPECT_EQ(made.duration, 0);
}

// The appointment's title and treatment together may be longer than a request's title.
TEST(AppointmentRequestsTest, AHandedOverTitleIsCutToWhatARequestHolds) {
    HandOverSource source;
    source.treatmentText = QStringLiteral("Punktion");
    source.title = QString(100, QLatin1Char('k'));
    source.note = QString(500, QLatin1Char('n'));
    // "Punktion; " plus 100 characters makes 110, which is cut to the 80 a request holds while
    // keeping the start. The 500-character note is not cut.
    const AppointmentRequest made = RequestFromAppointment(source);
    EXPECT_EQ(made.title.size(), RequestTitleLength);
    EXPECT_EQ(RequestTitleLength, 80);
    EXPECT_TRUE(made.title.startsWith(QStringLiteral("Punktion; kkk")));
    EXPECT_EQ(made.note, source.note);
    source.treatmentText.clear();
    source.title = QString(80, QLatin1Char('k'));
    // A title of exactly 80 characters with no treatment passes unchanged.
    EXPECT_EQ(RequestFromAppointment(source).title, source.title);
}

TEST(AppointmentRequestsTest, TheFreedTimeConditionListsEachCalendarOnceAndBindsTheDay) {
    const std::vector<FreedTime> freed = {{3, at(10)}, {7, at(10)}, {3, at(11)}};
    // Repeated calendars are dropped, keeping the first-seen order: 3, 7, 3 gives 3 and 7.
    const std::vector<std::int32_t> ids = FreedCalendars(freed);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 7}));
    // A request matches when any of its three calendar columns holds a freed calendar, or its
    // first column is null. It matches only on the day bound to :SUCHE_DAY.
    EXPECT_EQ(FreedTimeCondition(ids),
              QStringLiteral("(WA.WA_RESOURCEID in (3,7) or WA.WA_RESOURCEID is null or "
                             "WA.WA_RESOURCEID2 in (3,7) or WA.WA_RESOURCEID3 in (3,7)) and "
                             "WA.WA_WAITINGDATE = :SUCHE_DAY"));
}

TEST(AppointmentRequestsTest, TheDayFilterShowsTheDayOrTheDayAndLater) {
    const AppointmentRequest on12 = request(3, 0, 0);
    AppointmentRequest on14 = on12;
    on14.date = Day.addDays(2);
    // Without the later flag only the exact day shows. With the flag, the day and every day after
    // it show, so the 14th shows from the 12th, but the 12th does not show from the 13th.
    EXPECT_TRUE(RequestShownOn(on12, Day, false));
    EXPECT_FALSE(RequestShownOn(on14, Day, false));
    EXPECT_TRUE(RequestShownOn(on14, Day, true));
    EXPECT_FALSE(RequestShownOn(on12, Day.addDays(1), true));
}

TEST(AppointmentRequestsTest, BirthDatesAreSearchedOnlyForTextsThatCanBeInOne) {
    // Texts made of digits and dots, as in the first three cases, take the birth-date branch. A
    // slash, a hyphen, a letter or an empty text does not.
    const struct {
        const char* text;
        bool dateBranch;
    } cases[] = {
        {"5.3.1980", true}, {"05.03", true}, {"1980", true}, {"Muster", false},
        {"P-100", false},   {"5/3", false},  {"", false},    {"12a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(TextCouldBeInBirthDate(text), c.dateBranch);
        // The date branch adds an extract(day...) part and a third parameter. In every case the
        // first parameter is the upper-cased text between % signs.
        const RequestPersonSearch search = RequestPersonSearchSql(text);
        EXPECT_EQ(search.sql.contains(QStringLiteral("extract(day")), c.dateBranch);
        EXPECT_EQ(search.params.size(), c.dateBranch ? 3u : 2u);
        EXPECT_EQ(std::get<std::string>(search.params.front()),
                  ("%" + text.toUpper() + "%").toStdString());
        // The statement asks for at most FoundPersonLimit + 1 rows.
        EXPECT_TRUE(search.sql.contains(QStringLiteral("first %1").arg(FoundPersonLimit + 1)));
    }
}
