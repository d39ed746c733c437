#pragma once
// Day information: short notes, each for one date, that the scheduler window shows for
// today and a maintenance window keeps. Reading and writing them needs no window.

#include "data/QX_FBConnect.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace kestova::scheduling {

struct DayNote {
    std::int32_t id = 0; // DA_ID; 0 for a note not yet stored
    QDate date;
    QString text;
};

// Every note, by date.
std::vector<DayNote> ReadDayNotes(data::TQXFBConnect& connection);
// The notes of one date, in the order they were written.
std::vector<DayNote> ReadDayNotesOf(data::TQXFBConnect& connection, const QDate& date);

// What a note's text holds, in characters (DA_TEXT).
constexpr int DayNoteLength = 500;

// The database gives a new note its id. An empty text is stored as missing. textLabel
// is what the window calls the text, for a refusal of it.
void InsertDayNote(data::TQXFBConnect& connection, const DayNote& note,
                   const QString& textLabel = {});
void UpdateDayNote(data::TQXFBConnect& connection, const DayNote& note,
                   const QString& textLabel = {});
void DeleteDayNote(data::TQXFBConnect& connection, std::int32_t id);

// Which of a day's notes the scheduler window shows: paging moves forward and wraps from
// the last to the first.
class TDayNotePager {
public:
    void SetNotes(std::vector<DayNote> notes);
    bool Empty() const { return notes_.empty(); }
    std::size_t Count() const { return notes_.size(); }
    std::size_t Position() const { return position_; }
    // The empty text when there is no note.
    QString CurrentText() const;
    void Next();

private:
    std::vector<DayNote> notes_;
    std::size_t position_ = 0;
};

} // namespace kestova::scheduling
