/*
 * Builds the demo agenda around a given today and current minute. Fixed staff events and
 * deliberate conflicts are placed first. Every working day from 14 days before to 42 days after
 * today is then filled with random patient bookings, and statuses, waiting-room arrivals, day
 * notes and open requests are derived from the result. AgendaBuilder owns a WorkTime with the
 * holidays from the year before to the year after today, plus the AppointmentPlanner. Every draw
 * comes from one DemoRandom, so the order of steps in build fixes the result for a given seed.
 */
#include "schema/demo/ClinicAgenda.h"

#include "schema/demo/GermanHolidays.h"

#include <algorithm>

namespace kestova::demo {

namespace {

// Minutes after midnight, e.g. hm(8, 30) is 510.
constexpr int hm(int hour, int minute = 0) {
    return hour * 60 + minute;
}

// Both ends are included, so the period covers 57 days.
constexpr int DaysBefore = 14;
constexpr int DaysAfter = 42;
constexpr quint32 MeetingColor = 0xB0BEC5;
constexpr quint32 BlockingColor = 0x9E9E9E;

struct RequestIdea {
    int treatmentId;
    int timeOfDay;
    const char* note;
    // A doctor of 0 keeps the template's calendars.
    int doctor; // 0 = whoever is free
};

const QList<RequestIdea>& requestIdeas() {
    using namespace TreatmentId;
    static const QList<RequestIdea> ideas = {
        {FirstConsultation, 1, "Überweisung der Frauenärztin liegt vor", 0},
        {FirstConsultation, 0, "Wunschärztin Dr. Smirnova (spricht Russisch)",
         CalendarId::DrSmirnova},
        {FirstConsultation, 2, "Paar kommt gemeinsam, erst nach 15 Uhr", 0},
        {ResultsConsultation, 2, "Befunde kommen per Post", 0},
        {UltrasoundCheck, 1, "Zyklustag 3 erwartet, Termin flexibel", 0},
        {FollicleMonitoring, 1, "Stimulation ab Zyklustag 2", 0},
        {FollicleMonitoring, 0, "Nur vormittags möglich, geht's auch früher?", 0},
        {BloodSample, 1, "Nüchtern, Hormonstatus", 0},
        {PregnancyTest, 1, "14 Tage nach dem Transfer", 0},
        {CostCounselling, 2, "Kostenplan für den 2. ICSI-Zyklus", 0},
        {Insemination, 0, "Eisprung um den Wunschtermin erwartet", 0},
        {Hysteroscopy, 2, "Nach Rücksprache mit Dr. Smirnova", CalendarId::DrSmirnova},
        {SpermAnalysis, 1, "Karenzzeit beachten", 0},
        {EmbryoTransfer, 1, "Kryotransfer, Zyklus läuft", 0},
    };
    return ideas;
}

const QList<int> Doctors = {CalendarId::DrWeber, CalendarId::DrNovak, CalendarId::DrSmirnova,
                            CalendarId::DrBrandt};

// Puts the given doctor in place of every doctor calendar of the template, while rooms and devices
// stay as they are. Unlike assignCalendars it draws no random numbers.
QList<TreatmentPart> withDoctor(const Treatment& treatment, int doctor) {
    QList<TreatmentPart> parts = treatment.parts;
    for (TreatmentPart& part : parts) {
        if (doctor != 0 && Doctors.contains(part.calendarId)) {
            part.calendarId = doctor;
        }
    }
    return parts;
}

class AgendaBuilder {
public:
    AgendaBuilder(const Clinic& clinic, const QList<Patient>& patients, const QDate& today,
                  int nowMinute, DemoRandom& random)
        : clinic_(clinic), today_(today), nowMinute_(nowMinute), random_(random),
          workTime_(clinic.windows, holidayDates(today.year() - 1, today.year() + 1)),
          planner_(clinic, patients, workTime_, random) {}

    Agenda build();

private:
    QDate workingDayFrom(const QDate& from) const;
    QDate weekdayFrom(const QDate& from, int dayOfWeek) const;
    Appointment staffEvent(const QDate& day, int from, int to, const QList<int>& calendars,
                           const QString& title, int state) const;
    void planVacation();
    void placeMeetings();
    void placeMaintenance();
    void placeConflicts();
    Appointment conflict(const QDate& day, int start, int treatmentId, int doctor);
    void fillPeriod();
    void assignStatuses(QList<Appointment>& appointments);
    int todaysStatus(const Appointment& appointment, int roll) const;
    void seatWaitingPatients(QList<Appointment>& appointments) const;
    QList<DayNote> dayNotes() const;
    QList<AppointmentRequest> requests(const QList<Appointment>& appointments);
    AppointmentRequest request(const RequestIdea& idea);
    AppointmentRequest postponement(const Appointment& appointment) const;

    const Clinic& clinic_;
    QDate today_;
    int nowMinute_;
    DemoRandom& random_;
    WorkTime workTime_;
    AppointmentPlanner planner_;
    QList<QDate> vacation_;
};

// The order matters. The vacation comes first so that meetings leave out the absent doctor and the
// random fill avoids that doctor. Fixed events are placed before the fill so it books around them.
// Ids are assigned by appointments() before statuses are set, because seatWaitingPatients seeds by
// id and postponements link by id.
Agenda AgendaBuilder::build() {
    planVacation();
    placeMeetings();
    placeMaintenance();
    placeConflicts();
    fillPeriod();
    Agenda agenda;
    agenda.appointments = planner_.appointments();
    assignStatuses(agenda.appointments);
    seatWaitingPatients(agenda.appointments);
    agenda.notes = dayNotes();
    agenda.requests = requests(agenda.appointments);
    return agenda;
}

// Returns the given day itself when it is a working day; otherwise it walks forward one day at a
// time.
QDate AgendaBuilder::workingDayFrom(const QDate& from) const {
    QDate day = from;
    while (!workTime_.isWorkingDay(day)) {
        day = day.addDays(1);
    }
    return day;
}

// Christmas Eve and New Year's Eve are working days, but nobody plans events for them.
bool isEve(const QDate& day) {
    return day.month() == 12 && (day.day() == 24 || day.day() == 31);
}

QDate AgendaBuilder::weekdayFrom(const QDate& from, int dayOfWeek) const {
    // Finds the first day of the wanted weekday on or after from. From a Friday (5), asking for
    // Wednesday (3) gives (3 - 5 + 7) % 7 = 5 days ahead. Holidays and eves then push the date on
    // by whole weeks.
    QDate day = from.addDays((dayOfWeek - from.dayOfWeek() + 7) % 7);
    while (!workTime_.isWorkingDay(day) || isEve(day)) {
        day = day.addDays(7);
    }
    return day;
}

Appointment AgendaBuilder::staffEvent(const QDate& day, int from, int to,
                                      const QList<int>& calendars, const QString& title,
                                      int state) const {
    Appointment event;
    event.day = day;
    for (int calendarId : calendars) {
        event.bookings << Booking{calendarId, from, to};
    }
    event.title = title;
    event.subject = title;
    event.rgb = state == EventState::Blocking ? BlockingColor : MeetingColor;
    event.state = state;
    // Staff events are always entered by the admin user.
    event.enteredBy = clinic_.user("admin").personalId;
    return event;
}

void AgendaBuilder::planVacation() {
    // The first Monday on or after today + 21. If that day is a Monday, (8 - 1) % 7 = 0 keeps it;
    // a Sunday adds 1. The five days run Monday to Friday without regard to holidays.
    const QDate monday = today_.addDays(21 + (8 - today_.addDays(21).dayOfWeek()) % 7);
    for (int i = 0; i < 5; ++i) {
        const QDate day = monday.addDays(i);
        planner_.setAbsent(CalendarId::DrWeber, day);
        vacation_ << day;
    }
}

void AgendaBuilder::placeMeetings() {
    // On every working Monday of the period, a meeting from 8:00 to 8:30 books all doctors plus
    // the lab and nursing calendars.
    for (QDate day = today_.addDays(-DaysBefore); day <= today_.addDays(DaysAfter);
         day = day.addDays(1)) {
        if (day.dayOfWeek() != 1 || !workTime_.isWorkingDay(day)) {
            continue;
        }
        QList<int> team = Doctors + QList<int>{CalendarId::EmbryologyLab, CalendarId::Nursing};
        if (vacation_.contains(day)) {
            team.removeAll(CalendarId::DrWeber);
        }
        planner_.place(
            staffEvent(day, hm(8), hm(8, 30), team, "Teambesprechung", EventState::Internal));
    }
    // Uses the same condition as the matching day note in dayNotes.
    if (workTime_.isWorkingDay(today_)) {
        planner_.place(staffEvent(today_, hm(14), hm(15),
                                  {CalendarId::DrBrandt, CalendarId::DrNovak}, "Qualitätszirkel",
                                  EventState::Internal));
    }
}

void AgendaBuilder::placeMaintenance() {
    using namespace CalendarId;
    const int blocking = EventState::Blocking;
    // Each date comes from weekdayFrom relative to today, so one maintenance event lies in the
    // past and the rest ahead.
    planner_.place(staffEvent(weekdayFrom(today_.addDays(4), 3), hm(13), hm(15), {Ultrasound},
                              "Gerätewartung", blocking));
    planner_.place(staffEvent(weekdayFrom(today_.addDays(-10), 3), hm(9), hm(10), {IcsiMicroscope},
                              "Gerätewartung", blocking));
    planner_.place(staffEvent(weekdayFrom(today_.addDays(9), 5), hm(11), hm(12), {OperatingTheatre},
                              "Hygienevalidierung", blocking));
    planner_.place(staffEvent(weekdayFrom(today_.addDays(16), 5), hm(13), hm(15), {DrNovak},
                              "Fortbildung", blocking));
}

// Left in on purpose, so that the conflict report has something to find: one after
// working hours, one double booking of the operating theatre, one operation on a day
// the theatre takes none.
void AgendaBuilder::placeConflicts() {
    using namespace TreatmentId;
    using namespace CalendarId;
    Appointment late =
        conflict(workingDayFrom(today_.addDays(2)), hm(17, 15), FirstConsultation, DrNovak);
    late.note = QStringLiteral("Kann nur nach Feierabend");
    // fixedStatus, set in conflict, keeps these bookings from being cancelled or otherwise given a
    // status by assignStatuses.
    planner_.place(late);
    const QDate doubleBooked = workingDayFrom(today_.addDays(5));
    planner_.place(conflict(doubleBooked, hm(9), EggRetrieval, DrBrandt));
    planner_.place(conflict(doubleBooked, hm(9, 30), EggRetrieval, DrNovak));
    planner_.place(conflict(weekdayFrom(today_.addDays(8), 1), hm(13), Hysteroscopy, DrSmirnova));
}

// Picks the patient through the planner so that patient is free on that day, then forces the
// doctor. The appointment is only placed by the caller.
Appointment AgendaBuilder::conflict(const QDate& day, int start, int treatmentId, int doctor) {
    const Treatment& treatment = clinic_.treatment(treatmentId);
    const int personId = planner_.pickPatient(day, treatment.audience);
    Appointment appointment = planner_.patientAppointment(
        day, start, treatment, withDoctor(treatment, doctor), planner_.patient(personId));
    appointment.fixedStatus = true;
    return appointment;
}

void AgendaBuilder::fillPeriod() {
    for (QDate day = today_.addDays(-DaysBefore); day <= today_.addDays(DaysAfter);
         day = day.addDays(1)) {
        if (workTime_.isWorkingDay(day)) {
            // Asks for 25 to 40 bookings per working day; fillDay may place fewer.
            planner_.fillDay(day, random_.between(25, 40));
        }
    }
}

// One roll per appointment whatever its day, so that everything drawn afterwards is the
// same for any --now.
void AgendaBuilder::assignStatuses(QList<Appointment>& appointments) {
    for (Appointment& appointment : appointments) {
        // The roll is drawn before the skip check. Past appointments are cancelled 8 % of the time
        // and finished otherwise; future ones are cancelled 4 % of the time.
        const int roll = random_.below(100);
        if (!appointment.forPatient() || appointment.fixedStatus) {
            continue;
        }
        if (appointment.day < today_) {
            appointment.status = roll < 8 ? Status::Cancelled : Status::Finished;
        } else if (appointment.day > today_) {
            appointment.status = roll < 4 ? Status::Cancelled : Status::None;
        } else {
            appointment.status = todaysStatus(appointment, roll);
        }
    }
}

// Today is seen at a time inside opening hours, so that the demo always shows finished,
// running and waiting appointments side by side.
int AgendaBuilder::todaysStatus(const Appointment& appointment, int roll) const {
    // Clamps the clock to between 9:30 and 16:00: a now of 7:00 is seen as 9:30 and 20:00 as
    // 16:00. The bands are: ended by the clock, started at least 20 minutes earlier, started up to
    // the clock, starting within the next hour, and later.
    const int clock = std::clamp(nowMinute_, hm(9, 30), hm(16));
    if (appointment.finish() <= clock) {
        return roll < 10 ? Status::Cancelled : Status::Finished;
    }
    if (appointment.start() <= clock - 20) {
        return Status::InTreatment;
    }
    if (appointment.start() <= clock) {
        return roll < 50 ? Status::InTreatment : Status::Waiting;
    }
    if (appointment.start() <= clock + 60) {
        return roll < 75 ? Status::Waiting : Status::None;
    }
    return roll < 5 ? Status::Cancelled : Status::None;
}

// The arrival comes from the appointment's own numbers, not from the shared sequence.
void AgendaBuilder::seatWaitingPatients(QList<Appointment>& appointments) const {
    for (Appointment& appointment : appointments) {
        if (appointment.day == today_ && appointment.status == Status::Waiting) {
            // The seed is the event id, so each arrival stays fixed for a given id. The arrival
            // uses the unclamped nowMinute_: 3 to 50 minutes before it, and never before midnight.
            DemoRandom arrival(quint64(appointment.eventId));
            appointment.arrival = std::max(0, nowMinute_ - arrival.between(3, 50));
        }
    }
}

// The quality-circle note follows the same working-day test as placeMeetings. The maintenance note
// uses the same weekdayFrom(today + 4, Wednesday) as the ultrasound maintenance, so both fall on
// one date.
QList<DayNote> AgendaBuilder::dayNotes() const {
    QList<DayNote> notes;
    if (workTime_.isWorkingDay(today_)) {
        notes << DayNote{today_, "Qualitätszirkel 14:00 im Besprechungsraum"};
    }
    notes << DayNote{today_, "Rufbereitschaft Embryologie: Herr Krüger"};
    for (const QDate& day : vacation_) {
        notes << DayNote{day, "Dr. Weber im Urlaub"};
    }
    notes << DayNote{workingDayFrom(today_.addDays(3)),
                     "Neue MFA Frau Hübner beginnt, Einarbeitung am Empfang"};
    notes << DayNote{weekdayFrom(today_.addDays(10), 4),
                     "Informationsabend Kinderwunsch 18:30 Uhr im Seminarraum"};
    notes << DayNote{workingDayFrom(today_.addDays(-7)),
                     "Stromausfall 10:15–10:40, Wartezeiten bis 30 Minuten"};
    notes << DayNote{weekdayFrom(today_.addDays(4), 3),
                     "Ultraschall Voluson: Wartung durch den Kundendienst 13–15 Uhr"};
    return notes;
}

// Each idea yields one request unless no patient is free on its date. After that, the first
// appointment in sorted order that is a patient's, more than two days ahead, without status and
// not fixed gets a postponement request.
QList<AppointmentRequest> AgendaBuilder::requests(const QList<Appointment>& appointments) {
    QList<AppointmentRequest> list;
    for (const RequestIdea& idea : requestIdeas()) {
        // The database refuses a request without a patient; on a day when every patient
        // is taken there is none to give.
        const AppointmentRequest wish = request(idea);
        if (wish.patientId != 0) {
            list << wish;
        }
    }
    const auto movable = std::find_if(appointments.begin(), appointments.end(), [&](const auto& a) {
        return a.forPatient() && a.day > today_.addDays(2) && a.status == Status::None &&
               !a.fixedStatus;
    });
    if (movable != appointments.end()) {
        list << postponement(*movable);
    }
    return list;
}

AppointmentRequest AgendaBuilder::request(const RequestIdea& idea) {
    const Treatment& treatment = clinic_.treatment(idea.treatmentId);
    AppointmentRequest request;
    // The date is 2 to 35 days ahead, moved to a working day. Draws are made in this order: date,
    // patient, then the number of calendars.
    request.date = workingDayFrom(today_.addDays(random_.between(2, 35)));
    request.patientId = planner_.pickPatient(request.date, treatment.audience);
    request.timeOfDay = idea.timeOfDay;
    request.duration = treatment.duration();
    const QList<TreatmentPart> parts = withDoctor(treatment, idea.doctor);
    // Between 1 and 3 calendars, taken from the front of the parts and never more than the parts
    // available.
    const int wanted = random_.between(1, std::min<int>(3, int(parts.size())));
    for (int i = 0; i < wanted; ++i) {
        request.calendars << parts[i].calendarId;
    }
    request.title = treatment.title;
    request.note = QString::fromUtf8(idea.note);
    request.treatmentId = treatment.id;
    return request;
}

AppointmentRequest AgendaBuilder::postponement(const Appointment& appointment) const {
    AppointmentRequest request;
    request.patientId = appointment.patientId;
    // Asks for the working day a week after the original. The duration is the whole span from the
    // first booking's start to the last booking's end.
    request.date = workingDayFrom(appointment.day.addDays(7));
    request.timeOfDay = 2;
    request.duration = appointment.finish() - appointment.start();
    for (const Booking& booking : appointment.bookings.mid(0, 3)) {
        request.calendars << booking.calendarId;
    }
    request.title = appointment.subject;
    request.note = QStringLiteral("Möchte den Termin vom %1 auf einen Nachmittag verschieben")
                       .arg(appointment.day.toString(QStringLiteral("dd.MM.")));
    request.treatmentId = appointment.treatmentId;
    // Refers to the appointment's event id, so the appointments must already be numbered.
    request.linkedEventId = appointment.eventId;
    return request;
}

} // namespace

// Each call builds a fresh AgendaBuilder and discards it once the agenda is returned.
Agenda planAgenda(const Clinic& clinic, const QList<Patient>& patients, const QDate& today,
                  int nowMinute, DemoRandom& random) {
    return AgendaBuilder(clinic, patients, today, nowMinute, random).build();
}

} // namespace kestova::demo
