/*
 * Reads, writes and pages the day notes in DAYINFO. Insert and update share one writer that binds
 * id, date and text, passing missing values as NULL, and commits each statement on its own.
 * TDayNotePager holds one day's notes and a position into them.
 */
#include "scheduling/DayInfo.h"

#include "data/QX_FBQuery.h"

namespace kestova::scheduling {

namespace {

const char* const AllNotesSql = "SELECT DA_ID, DA_DATE, DA_TEXT FROM DAYINFO ORDER BY DA_DATE";
// The scheduler needs only today's notes: the date is asked in the statement rather than
// filtered from every note ever written.
const char* const NotesOfDateSql = "SELECT DA_ID, DA_DATE, DA_TEXT FROM DAYINFO WHERE DA_DATE = "
                                   ":DA_DATE ORDER BY DA_DATE, DA_ID";
const char* const InsertSql =
    "INSERT INTO DAYINFO( DA_ID, DA_DATE, DA_TEXT ) VALUES( :DA_ID, :DA_DATE, :DA_TEXT )";
const char* const UpdateSql =
    "UPDATE DAYINFO SET DA_DATE = :DA_DATE, DA_TEXT = :DA_TEXT WHERE DA_ID = :OLD_DA_ID";
const char* const DeleteSql = "DELETE FROM DAYINFO WHERE DA_ID = :OLD_DA_ID";

// The caller sets the statement and its parameters; this function runs it and reads every row.
std::vector<DayNote> readNotes(data::TQXFBQuery& query) {
    query.ExecQuery();
    std::vector<DayNote> notes;
    for (; !query.Eof(); query.Next()) {
        notes.push_back({query.FieldByName(QStringLiteral("DA_ID")).toInt(),
                         query.FieldByName(QStringLiteral("DA_DATE")).toDate(),
                         query.FieldByName(QStringLiteral("DA_TEXT")).toString()});
    }
    return notes;
}

void write(data::TQXFBConnect& connection, const char* sql, const DayNote& note,
           const QString& idParam, const QString& textLabel) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(sql);
    // Each write runs in a write transaction that is committed at once, so each note is stored or
    // refused on its own.
    query.UseWriteTransaction = true;
    query.AutoCommit = true;
    // Id 0 binds NULL. For an insert the database then supplies the id; for an update, DA_ID =
    // NULL matches no row.
    query.setParam(idParam, note.id ? QVariant(note.id) : QVariant());
    query.setParam(QStringLiteral("DA_DATE"),
                   note.date.isValid() ? QVariant(note.date) : QVariant());
    query.setParam(QStringLiteral("DA_TEXT"),
                   note.text.isEmpty() ? QVariant() : QVariant(note.text));
    if (!textLabel.isEmpty()) {
        query.setParamLabel(QStringLiteral("DA_TEXT"), textLabel);
    }
    query.ExecQuery();
}

} // namespace

std::vector<DayNote> ReadDayNotes(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(AllNotesSql);
    return readNotes(query);
}

std::vector<DayNote> ReadDayNotesOf(data::TQXFBConnect& connection, const QDate& date) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(NotesOfDateSql);
    query.setParam(QStringLiteral("DA_DATE"), date);
    return readNotes(query);
}

void InsertDayNote(data::TQXFBConnect& connection, const DayNote& note, const QString& textLabel) {
    write(connection, InsertSql, note, QStringLiteral("DA_ID"), textLabel);
}

void UpdateDayNote(data::TQXFBConnect& connection, const DayNote& note, const QString& textLabel) {
    // The update finds the note by its stored id through OLD_DA_ID, and it may move the note to
    // another date.
    write(connection, UpdateSql, note, QStringLiteral("OLD_DA_ID"), textLabel);
}

void DeleteDayNote(data::TQXFBConnect& connection, std::int32_t id) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(DeleteSql);
    query.UseWriteTransaction = true;
    query.AutoCommit = true;
    query.setParam(QStringLiteral("OLD_DA_ID"), id);
    query.ExecQuery();
}

void TDayNotePager::SetNotes(std::vector<DayNote> notes) {
    notes_ = std::move(notes);
    // A new set of notes always starts again at the first one.
    position_ = 0;
}

QString TDayNotePager::CurrentText() const {
    // When notes exist, position_ stays below their count: SetNotes resets it to 0 and Next wraps
    // it.
    return notes_.empty() ? QString() : notes_[position_].text;
}

void TDayNotePager::Next() {
    if (!notes_.empty()) {
        // Example with three notes: positions 0, 1, 2, then back to 0.
        position_ = (position_ + 1) % notes_.size();
    }
}

} // namespace kestova::scheduling
