/*
 * Holds the appointment editor's logic without widgets: length arithmetic and texts, the statement
 * that filters treatments by calendar, and EventDraft. EventDraft keeps an appointment's record,
 * its calendar rows and the event start they move with. Stored remembers the loaded link ids and
 * change numbers, so RemovedLinkIds can later tell which stored rows were dropped. Row edits
 * ignore an out-of-range index or an invalid date or time.
 */
#include "scheduling/EventDraft.h"

#include "scheduling/VEL_Arbeitszeit.h"

#include <QStringList>
#include <algorithm>

namespace kestova::scheduling {

using data::MsPerDay;
using data::MsPerMinute;

namespace {

constexpr NaiveMs MsPerHour = 60 * MsPerMinute;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

NaiveMs cutToMinute(NaiveMs time) {
    // Drops seconds and milliseconds: 10:15:42.500 becomes 10:15:00.
    return time - data::msOfDay(time) % MsPerMinute;
}

NaiveMs lengthOfMinutes(int count) {
    return std::max(count, 0) * MsPerMinute;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

bool carriesCalendar(const TreatmentInfo& treatment, std::int32_t resourceId) {
    return std::any_of(treatment.calendars.begin(), treatment.calendars.end(),
                       [&](const TreatmentCalendar& c) { return c.resourceId == resourceId; });
}

QString singleCalendarFilter(std::int32_t calendarId) {
    // Treatments linked to this calendar, plus those linked to no calendar at all.
    return QStringLiteral("select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select "
                          "thr_treatmentid from sc_treatments_has_resources WHERE thr_resourceid "
                          "= ") +
           QString::number(calendarId) +
           QStringLiteral(") OR tr_treatmentid NOT IN (select "
                          "sc_treatments_has_resources.thr_treatmentid from "
                          "sc_treatments_has_resources) ORDER BY tr_treatmenttitle");
}

// One self-join per further calendar, so only treatments linked to all of them remain.
QString everyCalendarFilter(const std::vector<std::int32_t>& calendarIds) {
    QString sql = QStringLiteral("select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( "
                                 "select t1.thr_treatmentid from sc_treatments_has_resources t1 ");
    for (std::size_t k = 2; k <= calendarIds.size(); ++k) {
        const QString alias = QStringLiteral("t") + QString::number(k);
        sql += QStringLiteral("JOIN sc_treatments_has_resources ") + alias +
               QStringLiteral(" on ") + alias +
               QStringLiteral(".thr_treatmentid = t1.thr_treatmentid ");
    }
    // Example for ids 4, 7, 9: joins t2 and t3 and asks for t1 = 4 AND t2 = 7 AND t3 = 9. Unlike
    // the single-calendar filter, treatments without any calendar are not included. At least one
    // id is needed.
    sql += QStringLiteral("WHERE (t1.thr_resourceid = ") + QString::number(calendarIds[0]);
    for (std::size_t k = 2; k <= calendarIds.size(); ++k) {
        sql += QStringLiteral(" AND t") + QString::number(k) +
               QStringLiteral(".thr_resourceid = ") + QString::number(calendarIds[k - 1]);
    }
    return sql + QStringLiteral(")) ORDER BY tr_treatmenttitle");
}

} // namespace

// ---------------------------------------------------------------- lengths and texts

LengthParts SplitLength(NaiveMs length) {
    // A negative length counts as zero, and any part below a minute is dropped. For example,
    // 93,900,000 ms gives 1 day, 2 hours, 5 minutes.
    const NaiveMs within = std::max<NaiveMs>(length, 0);
    const NaiveMs time = within % MsPerDay;
    return {static_cast<int>(within / MsPerDay), static_cast<int>(time / MsPerHour),
            static_cast<int>(time % MsPerHour / MsPerMinute)};
}

NaiveMs JoinLength(const LengthParts& parts) {
    return parts.days * MsPerDay + parts.hours * MsPerHour + parts.minutes * MsPerMinute;
}

QString LengthText(NaiveMs length) {
    const LengthParts parts = SplitLength(length);
    const QString time = twoDigits(parts.hours) + u':' + twoDigits(parts.minutes);
    // Examples: 90 minutes gives "01:30", and 1 day 2 hours 5 minutes gives "1:02:05".
    return parts.days > 0 ? QString::number(parts.days) + u':' + time : time;
}

QString EndDaySuffix(const EventRow& row) {
    // A row from 22:00 lasting 4 hours ends on the next day and gives " +1"; a row ending on its
    // start day gives the empty text.
    const std::int32_t days = data::dayOf(row.end()) - data::dayOf(row.start);
    return days > 0 ? QStringLiteral(" +") + QString::number(days) : QString();
}

StoredTimes StoredTimesOf(const EventRow& row, bool allDayInternal) {
    if (!allDayInternal) {
        return {row.start, row.end()};
    }
    // The row runs from midnight of its start day to 1 ms before the midnight after the day on
    // which midnight plus the length falls. Length 0 gives 00:00 to 23:59:59.999 of the same day;
    // exactly 24 hours reaches 23:59:59.999 of the next day.
    const NaiveMs midnight = data::startOfDay(data::dayOf(row.start));
    const std::int32_t lastDay = data::dayOf(midnight + row.length);
    return {midnight, data::startOfDay(lastDay + 1) - 1};
}

QString ComposedTitle(const QString& patientName, bool vip, const QString& subject,
                      const QString& treatmentTitle) {
    QStringList parts;
    if (!isBlank(patientName)) {
        // Example: "VIP - Name / subject / treatment". A part that is empty or only spaces is left
        // out along with its separator, and the parts kept are not trimmed.
        parts << (vip ? QStringLiteral("VIP - ") + patientName : patientName);
    }
    for (const QString& part : {subject, treatmentTitle}) {
        if (!isBlank(part)) {
            parts << part;
        }
    }
    return parts.join(QStringLiteral(" / "));
}

QString TreatmentFilterSql(const std::vector<std::int32_t>& calendarIds) {
    if (calendarIds.empty()) {
        return {};
    }
    return calendarIds.size() == 1 ? singleCalendarFilter(calendarIds[0])
                                   : everyCalendarFilter(calendarIds);
}

QString NoteWithTreatment(const QString& note, const QString& treatmentNote, bool replace) {
    if (treatmentNote.isEmpty()) {
        return note;
    }
    // With replace, or with an empty note, the treatment note is returned uncut; only the joined
    // text is cut to EventNoteLength.
    if (note.isEmpty() || replace) {
        return treatmentNote;
    }
    return (note + u' ' + treatmentNote).left(EventNoteLength);
}

// ---------------------------------------------------------------- the draft

EventDraft EventDraft::NewAppointment(NaiveMs start, std::int32_t calendarId, int slotMinutes,
                                      std::int32_t patientId) {
    EventDraft draft;
    draft.record.type = 0;
    draft.record.patientId = patientId;
    // One row on the given calendar at the start, with link id 0 so RemovedLinkIds never reports
    // it; its length comes from IncMinuteRounded of the slot minutes.
    draft.rows.push_back({0, calendarId, start, IncMinuteRounded(slotMinutes, NaiveMs{0})});
    draft.eventStart_ = start;
    return draft;
}

EventDraft EventDraft::Stored(EventRecord record, std::vector<EventRow> rows) {
    EventDraft draft;
    draft.record = std::move(record);
    draft.rows = std::move(rows);
    // Only rows with a link id count as loaded. The id list keeps row order, while the versions
    // are sorted by link id.
    for (const EventRow& row : draft.rows) {
        if (row.linkId != 0) {
            draft.loadedLinkIds_.push_back(row.linkId);
            draft.loadedVersions_.push_back({row.linkId, row.changeNo});
        }
    }
    std::sort(draft.loadedVersions_.begin(), draft.loadedVersions_.end(),
              [](const RowVersion& a, const RowVersion& b) { return a.linkId < b.linkId; });
    // The event start is the record's own when it has one, else the earliest row start; with
    // neither, it keeps its default.
    if (draft.record.eventStart) {
        draft.eventStart_ = *draft.record.eventStart;
    } else if (!draft.rows.empty()) {
        draft.eventStart_ =
            std::min_element(draft.rows.begin(), draft.rows.end(),
                             [](const EventRow& a, const EventRow& b) { return a.start < b.start; })
                ->start;
    }
    return draft;
}

void EventDraft::MoveStart(NaiveMs newStart) {
    // Every row moves by the same amount: rows at 09:00 and 09:30, with the event starting at
    // 09:00, moved to 10:00 become 10:00 and 10:30.
    const NaiveMs delta = newStart - eventStart_;
    for (EventRow& row : rows) {
        row.start += delta;
    }
    eventStart_ = newStart;
}

void EventDraft::SetStartDate(std::size_t row, const QDate& date) {
    if (row < rows.size() && date.isValid()) {
        // The time of day and the length stay, so the end moves along with the new date.
        rows[row].start = data::toNaiveMs(date) + data::msOfDay(rows[row].start);
    }
}

void EventDraft::SetStartTime(std::size_t row, const QTime& time) {
    if (row < rows.size() && time.isValid()) {
        const NaiveMs midnight = data::startOfDay(data::dayOf(rows[row].start));
        rows[row].start = midnight + time.msecsSinceStartOfDay();
    }
}

bool EventDraft::SetEndDate(std::size_t row, const QDate& date) {
    if (row >= rows.size() || !date.isValid()) {
        return false;
    }
    return setEnd(row, data::toNaiveMs(date) + data::msOfDay(rows[row].end()));
}

bool EventDraft::SetEndTime(std::size_t row, const QTime& time) {
    if (row >= rows.size() || !time.isValid()) {
        return false;
    }
    // Example: a row starting 22:00 and lasting 4 hours ends at 02:00 the next day. End time 03:00
    // is set on that next day, which gives 5 hours.
    const NaiveMs midnight = data::startOfDay(data::dayOf(rows[row].end()));
    return setEnd(row, midnight + time.msecsSinceStartOfDay());
}

bool EventDraft::setEnd(std::size_t row, NaiveMs end) {
    // An end before the start leaves the row unchanged and returns false; an end equal to the
    // start gives length 0.
    if (end < rows[row].start) {
        return false;
    }
    rows[row].length = end - rows[row].start;
    return true;
}

void EventDraft::SetLength(std::size_t row, NaiveMs length) {
    if (row < rows.size() && length >= 0) {
        rows[row].length = length;
    }
}

void EventDraft::AppendRow(std::int32_t calendarId, int slotMinutes,
                           const std::optional<TreatmentInfo>& treatment) {
    // The treatment's length is used only for a patient appointment whose chosen treatment is the
    // one passed and has a positive length. Otherwise the row gets the slot length. New rows start
    // at the event start, with no link id.
    const bool treatmentLength = record.patientEvent && treatment && record.treatmentId != 0 &&
                                 treatment->id == record.treatmentId && treatment->length > 0;
    const NaiveMs length =
        treatmentLength ? treatment->length : IncMinuteRounded(slotMinutes, NaiveMs{0});
    rows.push_back({0, calendarId, eventStart_, length});
}

void EventDraft::RemoveRow(std::size_t row) {
    if (row < rows.size()) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    }
}

bool EventDraft::rowsAllOn(const TreatmentInfo& treatment) const {
    return std::all_of(rows.begin(), rows.end(), [&](const EventRow& row) {
        return carriesCalendar(treatment, row.resourceId);
    });
}

bool EventDraft::TreatmentNeedsCalendarQuestion(const TreatmentInfo& treatment) const {
    // The question is asked only when the treatment brings calendars, the draft has rows, and some
    // row is on a calendar the treatment does not carry.
    return !treatment.calendars.empty() && !rows.empty() && !rowsAllOn(treatment);
}

void EventDraft::ApplyTreatment(const TreatmentInfo& treatment, CalendarChoice choice) {
    // A treatment without calendars only sets every row's length, with a negative length taken as
    // zero.
    if (treatment.calendars.empty()) {
        for (EventRow& row : rows) {
            row.length = std::max<NaiveMs>(treatment.length, 0);
        }
    } else {
        // When every row already sits on a treatment calendar, the rows are replaced without
        // asking. With any choice other than Replace, the other rows stay and the treatment's rows
        // follow them.
        if (choice == CalendarChoice::Replace || rowsAllOn(treatment)) {
            rows.clear();
        }
        for (const TreatmentCalendar& calendar : treatment.calendars) {
            // Example: a treatment calendar with offset 15 and length 30, and an event start of
            // 09:00, gives a row from 09:15 to 09:45.
            rows.push_back({0, calendar.resourceId,
                            eventStart_ + calendar.offsetMinutes * MsPerMinute,
                            lengthOfMinutes(calendar.lengthMinutes)});
        }
    }
    // The treatment id is set in both branches; stored rows cleared above show up in
    // RemovedLinkIds.
    record.treatmentId = treatment.id;
}

std::optional<EventDraft::Span> EventDraft::ComputeSpan() const {
    if (rows.empty()) {
        return std::nullopt;
    }
    // The span runs from the earliest start to the latest end over all rows, each cut to the
    // minute; no rows gives std::nullopt.
    Span span{cutToMinute(rows.front().start), cutToMinute(rows.front().end())};
    for (const EventRow& row : rows) {
        span.start = std::min(span.start, cutToMinute(row.start));
        span.end = std::max(span.end, cutToMinute(row.end()));
    }
    return span;
}

std::vector<std::int32_t> EventDraft::RemovedLinkIds() const {
    std::vector<std::int32_t> removed;
    for (const std::int32_t id : loadedLinkIds_) {
        const bool carried = std::any_of(rows.begin(), rows.end(),
                                         [id](const EventRow& row) { return row.linkId == id; });
        if (!carried) {
            removed.push_back(id);
        }
    }
    return removed;
}

} // namespace kestova::scheduling
