#pragma once
// Appointment requests ("Wunschtermine", the rows of WAITINGLIST) without widgets: the
// list's statements and rows, the condition that finds the requests a freed time suits,
// the request the editor hands over from an appointment, and the choice of calendar and
// start when a request becomes an appointment.

#include "data/FbSession.h"
#include "data/NaiveTime.h"
#include "data/QX_FBConnect.h"
#include "scheduling/EventDraft.h"
#include "scheduling/EventSaving.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kestova::scheduling {

// WA_TIME: the part of the day a request asks for; any other value is the whole day.
constexpr int MorningPart = 1;
constexpr int AfternoonPart = 2;
// WA_LINKEDEVENT of a request without a booked appointment (NULL reads as this).
constexpr std::int32_t NoLinkedEvent = -1;

struct AppointmentRequest {
    std::int32_t id = 0;                // 0 while not stored
    std::int32_t patientId = 0;         // PERSON_ID, 0 for none
    QString patientNumber, name, phone; // of the person, never written
    QDate date;
    int dayPart = 0;
    int duration = 0;                                         // minutes
    std::int32_t calendar1 = 0, calendar2 = 0, calendar3 = 0; // 0 for none
    QString title, note;
    std::int32_t treatmentId = 0;
    std::int32_t linkedEvent = NoLinkedEvent;

    bool HasCalendar() const { return calendar1 != 0 || calendar2 != 0 || calendar3 != 0; }
};

// What the columns of a request hold, in characters.
constexpr int RequestTitleLength = 80; // WA_WAITINGTITLE
constexpr int RequestNoteLength = 500; // WA_WAITINGNOTE

// The captions the window shows for title and note, so a refused text is named as the
// user knows it; empty ones leave the column's name.
struct RequestLabels {
    QString title, note;
};

extern const char* const RequestSelectSql;
extern const char* const RequestInsertSql;
extern const char* const RequestUpdateSql;
extern const char* const RequestDeleteSql;
extern const char* const RequestRefreshSql;
extern const char* const RequestNewIdSql;
extern const char* const LinkedEventStartSql;

// Whether a request's date falls on the day (from=false) or on the day or later.
bool RequestShownOn(const AppointmentRequest& request, const QDate& day, bool fromDay);

// The condition that finds the requests a freed time on those calendars and that day
// suits: first calendar one of them or none, or an alternative one of them. The id list
// is built from integers; the day is the parameter SUCHE_DAY.
QString FreedTimeCondition(const std::vector<std::int32_t>& calendarIds);
// The calendars of the freed rows, each once, in their order.
std::vector<std::int32_t> FreedCalendars(const std::vector<FreedTime>& freed);

// All requests whose patient exists, by date; with freed calendars only those the
// freed time on `day` suits.
std::vector<AppointmentRequest> ReadRequests(data::TQXFBConnect& connection);
std::vector<AppointmentRequest>
ReadRequestsForFreedTime(data::TQXFBConnect& connection,
                         const std::vector<std::int32_t>& calendarIds, const QDate& day);
// One request as the list shows it; std::nullopt when it is gone.
std::optional<AppointmentRequest> ReadRequest(data::TQXFBConnect& connection, std::int32_t id);
// A new id from the generator.
std::int32_t NewRequestId(data::TQXFBConnect& connection);
// Inserts (id not yet stored) or updates the request, committed. Empty title and note
// are stored as NULL.
void InsertRequest(data::TQXFBConnect& connection, const AppointmentRequest& request,
                   const RequestLabels& labels = {});
void UpdateRequest(data::TQXFBConnect& connection, const AppointmentRequest& request,
                   const RequestLabels& labels = {});
void DeleteRequest(data::TQXFBConnect& connection, std::int32_t id);
// The start of the booked appointment; std::nullopt when it no longer exists.
std::optional<NaiveMs> LinkedEventStart(data::TQXFBConnect& connection, std::int32_t eventId);
// Takes the booked appointment out of the waiting room and deletes it, each committed.
void DeleteLinkedEvent(data::TQXFBConnect& connection, std::int32_t eventId);

// What the editor hands over of its open appointment.
struct HandOverSource {
    QDate day;
    std::int32_t eventId = 0; // > 0 when stored
    std::int32_t patientId = 0;
    QString treatmentText; // empty when no treatment is shown
    QString title, note;
    std::optional<EventRow> firstRow;
};
// The title is cut to what a request's title holds: the appointment's may be longer.
AppointmentRequest RequestFromAppointment(const HandOverSource& source);

// Where a request becomes an appointment.
struct TakeOverSlot {
    std::int32_t calendarId = 0;
    NaiveMs start = 0;
};
using FirstFreeTimeFn = std::function<std::optional<NaiveMs>(std::int32_t calendarId, int dayPart,
                                                             int minutes, const QDate& day)>;
// The first calendar of the request, then its alternatives in order, each searched on
// the requested day; std::nullopt when none is free. Calendars left empty are skipped,
// so a request whose first calendar is empty is searched on its alternatives rather
// than on a calendar that does not exist.
std::optional<TakeOverSlot> ChooseTakeOverSlot(const AppointmentRequest& request,
                                               const FirstFreeTimeFn& firstFreeTime);
// A request without any calendar starts at 08:00 of its day.
NaiveMs StartWithoutCalendar(const AppointmentRequest& request);
// The new appointment for the request. With a slot it gets one calendar row on the
// slot's calendar from its start for the request's length (one slot of the day view
// when the request has none): the free time was searched for exactly that. Without a
// slot it starts at 08:00 and has no calendar row; the user adds one before saving.
EventDraft TakeOverDraft(const AppointmentRequest& request, const std::optional<TakeOverSlot>& slot,
                         int slotMinutes);

// The window's own patient search: a text anywhere in NAME or PATIENT_ID, or in the
// birth date written day.month.year without leading zeros (5.3.1980). At most
// FoundPersonLimit rows are read (one more tells that there are more), by NAME; the
// columns are those a patients::TPersonSearcher reads.
constexpr int FoundPersonLimit = 500;
struct RequestPersonSearch {
    QString sql;
    std::vector<data::DbValue> params; // by position
};
// Whether the text can occur in a birth date written that way: digits and "." only.
bool TextCouldBeInBirthDate(const QString& text);
RequestPersonSearch RequestPersonSearchSql(const QString& text);

} // namespace kestova::scheduling
