/*
 * Books demo appointments. WorkTime finds a working window that takes a type on a calendar for a
 * whole span, Occupancy counts parallel bookings per day and calendar in 5-minute slots, and
 * AppointmentPlanner draws random treatments, calendars, start times and patients. Every booking
 * goes through place, which updates the occupancy and the patient-day set, so later calls to fits
 * and pickPatient see it. Event ids stay 0 until appointments() sorts and numbers the bookings.
 * Every draw comes from the one shared DemoRandom, so the order of calls decides the outcome.
 */
#include "schema/demo/AppointmentPlanner.h"

#include <algorithm>
#include <tuple>

namespace kestova::demo {

namespace {

// Candidate start times: the earliest and latest any calendar works, on the 5-minute grid.
constexpr int FirstStart = 7 * 60;
// Bounds the whole treatment, not only its start: start plus duration must not pass 18:00.
constexpr int LastFinish = 18 * 60;
constexpr int Grid = 5;

// Built once on first use and shared by every later call.
const QStringList& appointmentNotes() {
    static const QStringList notes = {
        "Bitte Überweisung mitbringen", "Partner kommt mit",   "Dolmetscherin bestellt",
        "Rückruf wegen Laborwerten",    "Nüchtern erscheinen", "Erster Zyklus, bitte Zeit lassen",
    };
    return notes;
}

} // namespace

// The first booking's from is the starting value, and the loop then keeps the smallest from.
int Appointment::start() const {
    int first = bookings.value(0).from;
    for (const Booking& booking : bookings) {
        first = std::min(first, booking.from);
    }
    return first;
}

// Starts from 0 and keeps the largest to of all bookings.
int Appointment::finish() const {
    int last = 0;
    for (const Booking& booking : bookings) {
        last = std::max(last, booking.to);
    }
    return last;
}

// Saturday (6) and Sunday (7) never count as working days, and neither does any listed holiday.
bool WorkTime::isWorkingDay(const QDate& day) const {
    return day.dayOfWeek() <= 5 && !holidays_.contains(day);
}

// A holiday matches only holiday ranges. Any other day gets its weekday kind plus a parity kind
// from the day of the month. A Tuesday the 14th, for example, gives the Tuesday kind and EvenDay.
// The cast relies on DayKind's first seven values being Monday to Sunday.
QList<DayKind> WorkTime::dayKinds(const QDate& day) const {
    if (holidays_.contains(day)) {
        return {Holiday};
    }
    const DayKind weekday = static_cast<DayKind>(day.dayOfWeek() - 1);
    return {weekday, day.day() % 2 == 0 ? EvenDay : OddDay};
}

const WorkWindow* WorkTime::windowFor(int calendarId, const QDate& day, int type, int from,
                                      int to) const {
    const QList<DayKind> kinds = dayKinds(day);
    // Only windows of this calendar that allow the type are considered. The first window in list
    // order with a range containing the span on any of the day's kinds wins.
    for (const WorkWindow& window : windows_) {
        if (window.calendarId != calendarId || !window.allows(type)) {
            continue;
        }
        for (DayKind kind : kinds) {
            if (window.ranges[kind].contains(from, to)) {
                return &window;
            }
        }
    }
    return nullptr;
}

// An unknown day or calendar has no bookings, so the peak is 0. The start is rounded down to a
// slot and the end up. For 9:02 to 9:11 (minutes 542 to 551), slots 108 and 109 are read.
int Occupancy::peak(const QDate& day, int calendarId, int from, int to) const {
    const auto found = days_.find({day.toJulianDay(), calendarId});
    if (found == days_.end()) {
        return 0;
    }
    int highest = 0;
    for (int slot = from / Step; slot < (to + Step - 1) / Step; ++slot) {
        highest = std::max<int>(highest, found->second[slot]);
    }
    return highest;
}

// The map's operator[] creates a zeroed day on first use. Slots past the array's end are left out,
// so a span running past midnight stops counting at the last slot.
void Occupancy::add(const QDate& day, int calendarId, int from, int to) {
    Day& counts = days_[{day.toJulianDay(), calendarId}];
    for (int slot = from / Step; slot < (to + Step - 1) / Step && slot < int(counts.size());
         ++slot) {
        ++counts[slot];
    }
}

AppointmentPlanner::AppointmentPlanner(const Clinic& clinic, const QList<Patient>& patients,
                                       const WorkTime& workTime, DemoRandom& random)
    : clinic_(clinic), patients_(patients), workTime_(workTime), random_(random) {}

// Only fits consults absences, so events placed directly still land on an absent day.
void AppointmentPlanner::setAbsent(int calendarId, const QDate& day) {
    absences_.insert({day.toJulianDay(), calendarId});
}

// Staff events and deliberate conflicts come in through here as well as random bookings. They
// count toward occupancy and patient days like any other booking.
void AppointmentPlanner::place(const Appointment& appointment) {
    for (const Booking& booking : appointment.bookings) {
        occupancy_.add(appointment.day, booking.calendarId, booking.from, booking.to);
    }
    if (appointment.forPatient()) {
        patientDays_.insert({appointment.day.toJulianDay(), appointment.patientId});
    }
    booked_ << appointment;
}

void AppointmentPlanner::fillDay(const QDate& day, int count) {
    int placed = 0;
    // The attempt cap of ten times the count ends the loop on a day that is already full.
    for (int attempt = 0; placed < count && attempt < count * 10; ++attempt) {
        if (bookRandom(day)) {
            ++placed;
        }
    }
}

QList<Appointment> AppointmentPlanner::appointments() const {
    QList<Appointment> sorted = booked_;
    // The stable sort by day, start and first calendar keeps the order of booking for ties. The
    // ids are then renumbered 1, 2, 3 and so on each time this is called.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Appointment& a, const Appointment& b) {
        return std::make_tuple(a.day, a.start(), a.bookings[0].calendarId) <
               std::make_tuple(b.day, b.start(), b.bookings[0].calendarId);
    });
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        sorted[i].eventId = int(i) + 1;
    }
    return sorted;
}

// The order of draws is treatment, calendars, start and then patient. A failed attempt still uses
// up its draws, which shifts every later result.
bool AppointmentPlanner::bookRandom(const QDate& day) {
    const Treatment& treatment = pickTreatment();
    const QList<TreatmentPart> parts = assignCalendars(treatment);
    const QList<int> starts = possibleStarts(day, treatment, parts);
    if (starts.isEmpty()) {
        return false;
    }
    const int start = random_.pick(starts);
    const int personId = pickPatient(day, treatment.audience);
    if (personId == 0) {
        return false;
    }
    place(patientAppointment(day, start, treatment, parts, patient(personId)));
    return true;
}

// A weighted draw. With weights 3 and 1 the total is 4: a roll of 0 to 2 picks the first treatment
// and a roll of 3 picks the second. The final return is only a fallback.
const Treatment& AppointmentPlanner::pickTreatment() {
    int total = 0;
    for (const Treatment& treatment : clinic_.treatments) {
        total += treatment.weight;
    }
    int roll = random_.below(total);
    for (const Treatment& treatment : clinic_.treatments) {
        roll -= treatment.weight;
        if (roll < 0) {
            return treatment;
        }
    }
    return clinic_.treatments.last();
}

// A doctor, room or device of the template may be swapped for an equivalent one.
QList<TreatmentPart> AppointmentPlanner::assignCalendars(const Treatment& treatment) {
    // Each part draws on its own from the calendars that clinic_.interchangeable gives for its
    // template calendar.
    QList<TreatmentPart> parts = treatment.parts;
    for (TreatmentPart& part : parts) {
        part.calendarId = random_.pick(clinic_.interchangeable(part.calendarId));
    }
    return parts;
}

QList<int> AppointmentPlanner::possibleStarts(const QDate& day, const Treatment& treatment,
                                              const QList<TreatmentPart>& parts) const {
    QList<int> starts;
    // Starts step through the 5-minute grid. A 60-minute treatment can start at 7:00, 7:05 and so
    // on up to 17:00.
    for (int start = FirstStart; start + treatment.duration() <= LastFinish; start += Grid) {
        const bool allFit = std::all_of(parts.begin(), parts.end(), [&](const TreatmentPart& part) {
            return fits(day, treatment.type, part, start);
        });
        if (allFit) {
            starts << start;
        }
    }
    return starts;
}

// Every part must pass all three checks: the calendar is not absent, a window takes the span, and
// the current peak is below the window's limit. A limit of 2 with a peak of 1 fits; a limit of 0
// never fits.
bool AppointmentPlanner::fits(const QDate& day, int type, const TreatmentPart& part,
                              int start) const {
    if (absences_.count({day.toJulianDay(), part.calendarId}) != 0) {
        return false;
    }
    const int from = start + part.offset;
    const int to = from + part.duration;
    const WorkWindow* window = workTime_.windowFor(part.calendarId, day, type, from, to);
    if (window == nullptr) {
        return false;
    }
    return occupancy_.peak(day, part.calendarId, from, to) < window->maxParallel;
}

// Audience::Men asks for "M" and every other audience for "W". After 40 random misses a linear
// scan looks for any free patient of that sex, and 0 means none is left for that day.
int AppointmentPlanner::pickPatient(const QDate& day, Audience audience) {
    const QString sex = audience == Audience::Men ? QStringLiteral("M") : QStringLiteral("W");
    const auto isFree = [&](const Patient& candidate) {
        return candidate.sex == sex &&
               patientDays_.count({day.toJulianDay(), candidate.personId}) == 0;
    };
    for (int attempt = 0; attempt < 40; ++attempt) {
        const Patient& candidate = random_.pick(patients_);
        if (isFree(candidate)) {
            return candidate.personId;
        }
    }
    const auto anyone = std::find_if(patients_.begin(), patients_.end(), isFree);
    return anyone == patients_.end() ? 0 : anyone->personId;
}

// Builds the appointment but books nothing; the caller must pass it to place. The note is drawn
// with a 6 % chance, and the entering user is reception 80 % of the time and admin otherwise.
Appointment AppointmentPlanner::patientAppointment(const QDate& day, int start,
                                                   const Treatment& treatment,
                                                   const QList<TreatmentPart>& parts,
                                                   const Patient& patient) {
    Appointment appointment;
    appointment.day = day;
    for (const TreatmentPart& part : parts) {
        const int from = start + part.offset;
        appointment.bookings << Booking{part.calendarId, from, from + part.duration};
    }
    appointment.treatmentId = treatment.id;
    appointment.patientId = patient.personId;
    appointment.title = patient.displayName();
    appointment.subject = treatment.title;
    appointment.rgb = treatment.rgb;
    appointment.note = random_.percent(6) ? random_.pick(appointmentNotes()) : QString();
    const User& enteredBy = clinic_.user(random_.percent(80) ? "empfang" : "admin");
    appointment.enteredBy = enteredBy.personalId;
    return appointment;
}

} // namespace kestova::demo
