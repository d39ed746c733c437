#pragma once
// The script the demo generator writes: plain statements for isql-fb. Every value
// goes through one of the literal helpers, so quoting lives in one place.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kestova::demo {

// A text literal with single quotes doubled; NULL for an empty text, which the demo
// never stores.
QString sqlText(const QString& text);
// NULL for 0, the number otherwise: ids that are 0 mean "none" in the demo's data.
QString sqlIdOrNull(int id);
QString sqlDate(const QDate& date);
// Minutes after midnight as a TIME literal ('08:30').
QString sqlTime(int minuteOfDay);
QString sqlTimestamp(const QDate& day, int minuteOfDay);

using SqlRow = QList<QPair<QString, QString>>; // column, literal

class SqlScript {
public:
    void comment(const QString& text);
    void add(const QString& statement);
    void insert(const QString& table, const SqlRow& row);
    void setGenerator(const QString& generator, int value);

    // The whole script, ending with the commit.
    QString text() const;

private:
    QStringList lines_;
};

} // namespace kestova::demo
