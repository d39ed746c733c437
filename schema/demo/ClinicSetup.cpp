/*
 * Builds the demo clinic as plain in-memory data: a fixed list of calendars, the working-time
 * windows per calendar, the treatments with the calendars each one occupies, and the users, all
 * assembled into one Clinic by buildClinic. Windows come from window(), which copies one time span
 * onto every listed day kind, and from doctorWindows, which gives each doctor a morning and an
 * afternoon window. The lookups on Clinic scan their lists linearly and throw std::out_of_range
 * for an unknown id or username. windowsColor turns the 0xRRGGBB values into the byte order that
 * the stored colour columns take.
 */
#include "schema/demo/ClinicSetup.h"

#include <algorithm>
#include <stdexcept>

namespace kestova::demo {

namespace {

// Minutes after midnight, the unit TimeRange uses: hm(7, 30) is 450 and hm(12) is 720.
constexpr int hm(int hour, int minute = 0) {
    return hour * 60 + minute;
}

// Day sets for windows. MondayToThursday leaves Friday out, so the second treatment room and the
// afternoon reception desk have no Friday hours.
const QList<DayKind> MondayToFriday = {Monday, Tuesday, Wednesday, Thursday, Friday};
const QList<DayKind> MondayToThursday = {Monday, Tuesday, Wednesday, Thursday};

namespace Cal = CalendarId;
namespace Type = AppointmentType;
namespace Id = TreatmentId;

// Groups of calendars that can replace one another when booking. interchangeable() returns the
// first group that contains a calendar, so a calendar should appear in at most one group.
const QList<QList<int>> InterchangeablePools = {
    {Cal::DrWeber, Cal::DrNovak, Cal::DrSmirnova, Cal::DrBrandt},
    {Cal::TreatmentRoom1, Cal::TreatmentRoom2},
    {Cal::Ultrasound, Cal::MobileUltrasound},
};

// Each entry gives the id, the name, the group id, the colour as 0xRRGGBB and the staff flag. The
// staff flag later decides whether the SQL writer stores the calendar as a staff resource or as an
// object.
QList<Calendar> calendars() {
    return {
        {Cal::DrWeber, "Dr. Anna Weber", 2, 0x1E88E5, true},
        {Cal::DrNovak, "Dr. Jan Novák", 2, 0x43A047, true},
        {Cal::DrSmirnova, "Dr. Olga Smirnova", 2, 0x8E24AA, true},
        {Cal::DrBrandt, "Dr. Markus Brandt", 2, 0xF4511E, true},
        {Cal::EmbryologyLab, "Embryologielabor", 3, 0x00897B, true},
        {Cal::Nursing, "Pflege / Blutentnahme", 3, 0xD81B60, true},
        {Cal::Reception, "Empfang", 4, 0x6D4C41, true},
        {Cal::OperatingTheatre, "OP-Saal", 5, 0xE53935, false},
        {Cal::TreatmentRoom1, "Behandlungsraum 1", 5, 0xFDD835, false},
        {Cal::TreatmentRoom2, "Behandlungsraum 2", 5, 0xC0CA33, false},
        {Cal::TransferRoom, "Transferraum", 5, 0xFB8C00, false},
        {Cal::Ultrasound, "Ultraschall Voluson", 6, 0x3949AB, false},
        {Cal::MobileUltrasound, "Ultraschall mobil", 6, 0x039BE5, false},
        {Cal::IcsiMicroscope, "ICSI-Mikroskop", 6, 0x546E7A, false},
    };
}

// Copies the same from/to minutes onto every day kind in days. Day kinds that are not listed keep
// TimeRange's default of -1, which means not working. Callers may overwrite single days
// afterwards, as doctorWindows does for Friday.
WorkWindow window(int calendarId, const QList<int>& types, int maxParallel,
                  const QList<DayKind>& days, int from, int to) {
    WorkWindow result;
    result.calendarId = calendarId;
    result.types = types;
    result.maxParallel = maxParallel;
    for (DayKind day : days) {
        result.ranges[day] = {from, to};
    }
    return result;
}

// Mornings for consultations and the procedures, afternoons for consultations and
// operations; Friday afternoons end early.
QList<WorkWindow> doctorWindows(int calendarId, int morningStart,
                                const QList<DayKind>& afternoons) {
    // The morning runs from the doctor's own start time until noon on every weekday, with one
    // appointment at a time.
    const WorkWindow morning = window(calendarId,
                                      {Type::Consultation, Type::Ultrasound, Type::EggRetrieval,
                                       Type::EmbryoTransfer, Type::Insemination},
                                      1, MondayToFriday, morningStart, hm(12));
    // Not const, because the Friday range may be shortened below.
    WorkWindow afternoon = window(calendarId,
                                  {Type::Consultation, Type::Ultrasound, Type::Insemination,
                                   Type::Operation, Type::Aftercare},
                                  1, afternoons, hm(13), hm(17));
    // This applies only when Friday is one of the afternoons. For the part-time calendar with
    // Monday, Tuesday and Thursday the check fails, so Friday stays unset instead of gaining a
    // 13:00 to 15:00 range.
    if (afternoons.contains(Friday)) {
        afternoon.ranges[Friday] = {hm(13), hm(15)};
    }
    // Two separate windows let each half of the day carry its own list of appointment types.
    return {morning, afternoon};
}

// Windows of the staff calendars. Their order in the returned list is the order in which they
// reach the database.
QList<WorkWindow> staffWindows() {
    const QList<int> sampling = {Type::BloodSample, Type::Aftercare};
    QList<WorkWindow> windows;
    windows << doctorWindows(Cal::DrWeber, hm(8), MondayToFriday);
    windows << doctorWindows(Cal::DrNovak, hm(8), MondayToFriday);
    windows << doctorWindows(Cal::DrSmirnova, hm(8), {Monday, Tuesday, Thursday}); // part time
    windows << doctorWindows(Cal::DrBrandt, hm(7, 30), MondayToFriday);
    windows << window(
        Cal::EmbryologyLab,
        {Type::EggRetrieval, Type::EmbryoTransfer, Type::Insemination, Type::Laboratory}, 3,
        MondayToFriday, hm(7, 30), hm(16));
    // Embryos do not wait for holidays: a small emergency window. A calendar has one
    // limit per time of day for every kind of day, so a smaller limit here would also
    // narrow the weekday mornings; it takes the weekday's.
    windows << window(Cal::EmbryologyLab,
                      {Type::EggRetrieval, Type::EmbryoTransfer, Type::Laboratory}, 3, {Holiday},
                      hm(9), hm(11));
    // Two sampling chairs in the morning, one in the afternoon; two desks at reception
    // in the morning.
    windows << window(Cal::Nursing, sampling, 2, MondayToFriday, hm(7, 30), hm(11));
    // The afternoon chair is staffed on only three days, so Wednesday and Friday have no afternoon
    // sampling at all.
    windows << window(Cal::Nursing, sampling, 1, {Monday, Tuesday, Thursday}, hm(14), hm(16));
    windows << window(Cal::Reception, {Type::Counselling}, 2, MondayToFriday, hm(8), hm(12));
    windows << window(Cal::Reception, {Type::Counselling}, 1, MondayToThursday, hm(14), hm(17));
    return windows;
}

// Windows for the room and device calendars, each taking one appointment at a time.
QList<WorkWindow> objectWindows() {
    const QList<int> roomTypes = {Type::Ultrasound, Type::Insemination};
    QList<WorkWindow> windows;
    windows << window(Cal::OperatingTheatre, {Type::EggRetrieval, Type::EmbryoTransfer}, 1,
                      MondayToFriday, hm(7, 30), hm(12));
    windows << window(Cal::OperatingTheatre, {Type::Operation}, 1, {Tuesday, Thursday}, hm(12, 30),
                      hm(15));
    windows << window(Cal::TreatmentRoom1, roomTypes, 1, MondayToFriday, hm(8), hm(17));
    windows << window(Cal::TreatmentRoom2, roomTypes, 1, MondayToThursday, hm(8), hm(17));
    windows << window(Cal::TransferRoom, {Type::EmbryoTransfer}, 1, MondayToFriday, hm(8),
                      hm(12, 30));
    windows << window(Cal::Ultrasound, {Type::Ultrasound}, 1, MondayToFriday, hm(8), hm(17));
    // The mobile device moves between the sites: here mornings on even, afternoons on odd days.
    WorkWindow mobile =
        window(Cal::MobileUltrasound, {Type::Ultrasound}, 1, {EvenDay}, hm(8), hm(12));
    // EvenDay and OddDay are day kinds with their own ranges, so one window holds both the morning
    // slot and the afternoon slot. All other day kinds stay unset.
    mobile.ranges[OddDay] = {hm(13), hm(17)};
    windows << mobile;
    windows << window(Cal::IcsiMicroscope, {Type::Laboratory}, 1, MondayToFriday, hm(9), hm(15));
    return windows;
}

// Each entry lists the id, title, appointment type, colour, dicom text, note, parts (calendar,
// offset, minutes), audience and booking weight.
QList<Treatment> consultationTreatments() {
    return {
        {Id::FirstConsultation,
         "Erstgespräch",
         Type::Consultation,
         0xBBDEFB,
         "",
         "Anamnese, Aufklärung, Therapieplan",
         {{Cal::DrWeber, 0, 45}},
         Audience::Women,
         3},
        {Id::ResultsConsultation,
         "Befundbesprechung",
         Type::Consultation,
         0x90CAF9,
         "",
         "",
         {{Cal::DrNovak, 0, 30}},
         Audience::Women,
         4},
        {Id::UltrasoundCheck,
         "Ultraschallkontrolle",
         Type::Ultrasound,
         0xC8E6C9,
         "US",
         "",
         {{Cal::DrSmirnova, 0, 15}},
         Audience::Women,
         5},
        {Id::FollicleMonitoring,
         "Follikelmonitoring",
         Type::Ultrasound,
         0xA5D6A7,
         "US",
         "Zyklusmonitoring mit Hormonwerten",
         {{Cal::DrBrandt, 0, 20}, {Cal::TreatmentRoom1, 0, 20}, {Cal::Ultrasound, 0, 20}},
         Audience::Women,
         5},
        {Id::BloodSample,
         "Blutentnahme",
         Type::BloodSample,
         0xF8BBD0,
         "",
         "Hormonstatus (E2, LH, Progesteron)",
         {{Cal::Nursing, 0, 10}},
         Audience::Women,
         8},
        {Id::PregnancyTest,
         "Schwangerschaftstest (hCG)",
         Type::Aftercare,
         0xF48FB1,
         "",
         "14 Tage nach dem Transfer",
         {{Cal::Nursing, 0, 10}},
         Audience::Women,
         2},
        {Id::CostCounselling,
         "Beratung",
         Type::Counselling,
         0xD7CCC8,
         "",
         "Kostenplan und Antrag bei der Krankenkasse",
         {{Cal::Reception, 0, 30}},
         Audience::Women,
         2},
    };
}

// Procedures occupy several calendars at once, and the offsets stagger them. For example, the lab
// part of the egg retrieval starts 15 minutes in and runs until minute 60.
QList<Treatment> procedureTreatments() {
    return {
        {Id::EggRetrieval,
         "Follikelpunktion",
         Type::EggRetrieval,
         0xFFCDD2,
         "US",
         "Nüchtern erscheinen, Begleitperson",
         {{Cal::DrWeber, 0, 30}, {Cal::OperatingTheatre, 0, 45}, {Cal::EmbryologyLab, 15, 45}},
         Audience::Women,
         2},
        {Id::EmbryoTransfer,
         "Embryotransfer",
         Type::EmbryoTransfer,
         0xFFE0B2,
         "US",
         "",
         {{Cal::DrBrandt, 0, 20}, {Cal::TransferRoom, 0, 30}, {Cal::EmbryologyLab, 0, 15}},
         Audience::Women,
         2},
        {Id::Insemination,
         "Insemination",
         Type::Insemination,
         0xFFF9C4,
         "",
         "Spermienaufbereitung vorab im Labor",
         {{Cal::EmbryologyLab, 0, 30}, {Cal::DrNovak, 30, 20}, {Cal::TreatmentRoom2, 30, 30}},
         Audience::Women,
         2},
        {Id::Icsi,
         "ICSI",
         Type::Laboratory,
         0xB2DFDB,
         "GM",
         "Intrazytoplasmatische Spermieninjektion",
         {{Cal::EmbryologyLab, 0, 60}, {Cal::IcsiMicroscope, 0, 60}},
         Audience::Women,
         1},
        {Id::SpermAnalysis,
         "Spermiogramm",
         Type::Laboratory,
         0xB3E5FC,
         "",
         "Karenzzeit 2 bis 7 Tage",
         {{Cal::EmbryologyLab, 0, 30}},
         Audience::Men,
         2},
        {Id::Hysteroscopy,
         "Hysteroskopie",
         Type::Operation,
         0xE1BEE7,
         "ES",
         "",
         {{Cal::DrSmirnova, 0, 45}, {Cal::OperatingTheatre, 0, 60}},
         Audience::Women,
         1},
    };
}

// The personal ids 108 to 110 follow the object calendar ids 101 to 107, which draw from the same
// generator.
QList<User> users() {
    return {
        {108, "admin", "kestova1", "", "Administrator", "Kestova", true, false, false},
        {109, "weber", "weber123", "Dr.", "Weber", "Anna", false, true, false},
        {110, "empfang", "empfang1", "", "Lehmann", "Katrin", false, false, true},
    };
}

} // namespace

// A treatment's length is the point where its last part ends, not the sum of its parts. For the
// egg retrieval, the parts end at 30, 45 and 15 + 45 = 60, so the length is 60 minutes. With no
// parts it is 0.
int Treatment::duration() const {
    int end = 0;
    for (const TreatmentPart& part : parts) {
        end = std::max(end, part.offset + part.duration);
    }
    return end;
}

// Linear search by id. An unknown id throws std::out_of_range instead of returning a placeholder,
// so callers must ask only for ids that are present in treatments.
const Treatment& Clinic::treatment(int id) const {
    for (const Treatment& candidate : treatments) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    throw std::out_of_range("unknown treatment");
}

// Exact, case-sensitive match on the username. An unknown name throws std::out_of_range.
const User& Clinic::user(const QString& username) const {
    for (const User& candidate : users) {
        if (candidate.username == username) {
            return candidate;
        }
    }
    throw std::out_of_range("unknown user");
}

// Returns the whole pool, including calendarId itself, in the pool's order. A calendar that is in
// no pool gets a one-element list holding only itself, so callers can always iterate over the
// result.
QList<int> Clinic::interchangeable(int calendarId) const {
    for (const QList<int>& pool : InterchangeablePools) {
        if (pool.contains(calendarId)) {
            return pool;
        }
    }
    return {calendarId};
}

// In the combined lists, the staff windows come before the object windows and the consultations
// come before the procedures.
Clinic buildClinic() {
    Clinic clinic;
    clinic.calendars = calendars();
    clinic.windows = staffWindows() + objectWindows();
    clinic.treatments = consultationTreatments() + procedureTreatments();
    clinic.users = users();
    return clinic;
}

// Swaps the red and blue bytes, so 0x1E88E5 becomes 0xE5881E. Any bits above the low 24 are
// dropped.
int windowsColor(quint32 rgb) {
    const quint32 red = (rgb >> 16) & 0xFF;
    const quint32 green = (rgb >> 8) & 0xFF;
    const quint32 blue = rgb & 0xFF;
    return static_cast<int>((blue << 16) | (green << 8) | red);
}

} // namespace kestova::demo
