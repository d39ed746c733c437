#pragma once
// The demo clinic itself: its calendars, working-time models, treatments and users.
// Plain data, shared by the SQL writer and the appointment planner.

#include <QList>
#include <QString>
#include <array>

namespace kestova::demo {

// Staff calendars take ids from SC_RESOURCE_ID_GEN, object calendars from
// PERSONAL_ID_GEN; on a fresh database these are the values they hand out.
namespace CalendarId {
constexpr int DrWeber = 1000001;
constexpr int DrNovak = 1000002;
constexpr int DrSmirnova = 1000003;
constexpr int DrBrandt = 1000004;
constexpr int EmbryologyLab = 1000005;
constexpr int Nursing = 1000006;
constexpr int Reception = 1000007;
constexpr int OperatingTheatre = 101;
constexpr int TreatmentRoom1 = 102;
constexpr int TreatmentRoom2 = 103;
constexpr int TransferRoom = 104;
constexpr int Ultrasound = 105;
constexpr int MobileUltrasound = 106;
constexpr int IcsiMicroscope = 107;
} // namespace CalendarId

namespace TreatmentId {
constexpr int FirstConsultation = 1;
constexpr int ResultsConsultation = 2;
constexpr int UltrasoundCheck = 3;
constexpr int FollicleMonitoring = 4;
constexpr int BloodSample = 5;
constexpr int PregnancyTest = 6;
constexpr int CostCounselling = 7;
constexpr int EggRetrieval = 8;
constexpr int EmbryoTransfer = 9;
constexpr int Insemination = 10;
constexpr int Icsi = 11;
constexpr int SpermAnalysis = 12;
constexpr int Hysteroscopy = 13;
} // namespace TreatmentId

// The appointment types of ZO$SC_EVENTTYPE that the treatments use.
namespace AppointmentType {
constexpr int Consultation = 1;
constexpr int Ultrasound = 2;
constexpr int BloodSample = 3;
constexpr int EggRetrieval = 4;
constexpr int EmbryoTransfer = 5;
constexpr int Insemination = 6;
constexpr int Laboratory = 7;
constexpr int Counselling = 8;
constexpr int Operation = 9;
constexpr int Aftercare = 10;
} // namespace AppointmentType

struct Calendar {
    int id;
    QString name;
    int groupId;
    quint32 rgb; // 0xRRGGBB
    bool staff;
};

// The day kinds of a working-time model, in the column order of RESOURCE_WORKTIME.
enum DayKind {
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday,
    Holiday,
    EvenDay,
    OddDay,
    DayKindCount
};

struct TimeRange {
    int from = -1; // minutes after midnight; -1 = not working
    int to = -1;
    bool isSet() const { return from >= 0; }
    bool contains(int begin, int end) const { return isSet() && from <= begin && end <= to; }
};

struct WorkWindow {
    int calendarId = 0;
    std::array<TimeRange, DayKindCount> ranges;
    QList<int> types;
    // Most appointments at once. The booking check has no "unlimited": 0 would refuse
    // every overlap, so each window names a real limit.
    int maxParallel = 1;
    bool allows(int type) const { return types.contains(type); }
};

struct TreatmentPart {
    int calendarId;
    int offset;   // minutes after the appointment's start
    int duration; // minutes
};

enum class Audience { Women, Men };

struct Treatment {
    int id;
    QString title;
    int type;
    quint32 rgb;
    QString dicom;
    QString note;
    QList<TreatmentPart> parts;
    Audience audience = Audience::Women;
    int weight = 1; // how often it is booked, relative to the others
    int duration() const;
};

struct User {
    int personalId;
    QString username;
    QString password; // what the user types; the server gets ServerPassword() of it
    QString title;
    QString surname;
    QString firstName;
    bool admin = false;
    bool doctor = false;
    bool reception = false;
};

struct Clinic {
    QList<Calendar> calendars;
    QList<WorkWindow> windows;
    QList<Treatment> treatments;
    QList<User> users;

    const Treatment& treatment(int id) const;
    const User& user(const QString& username) const;
    // Calendars that can stand in for this one when booking (the other doctors, ...).
    QList<int> interchangeable(int calendarId) const;
};

Clinic buildClinic();

// Windows colour values store blue in the high byte ($BBGGRR).
int windowsColor(quint32 rgb);

} // namespace kestova::demo
