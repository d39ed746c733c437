/*
 * Turns values into SQL literals and collects statements line by line. insert pairs each column
 * with its literal in row order, add gives every statement its semicolon, and comment puts an
 * empty line before each comment. text joins all lines and appends the final commit.
 */
#include "schema/demo/SqlScript.h"

namespace kestova::demo {

namespace {

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// 510 minutes gives "08:30"; hours are not wrapped here, so 1500 would give "25:00".
QString clock(int minuteOfDay) {
    return twoDigits(minuteOfDay / 60) + QLatin1Char(':') + twoDigits(minuteOfDay % 60);
}

} // namespace

QString sqlText(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("NULL");
    }
    QString doubled = text;
    // Each single quote is doubled, so it's becomes 'it''s'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString sqlIdOrNull(int id) {
    return id == 0 ? QStringLiteral("NULL") : QString::number(id);
}

QString sqlDate(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString sqlTime(int minuteOfDay) {
    return QLatin1Char('\'') + clock(minuteOfDay) + QLatin1Char('\'');
}

QString sqlTimestamp(const QDate& day, int minuteOfDay) {
    // Minutes beyond one day roll over into later dates: 1500 minutes on a day gives the next day
    // at 01:00.
    const QDate date = day.addDays(minuteOfDay / (24 * 60));
    const int minute = minuteOfDay % (24 * 60);
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           clock(minute) + QLatin1Char('\'');
}

void SqlScript::comment(const QString& text) {
    lines_ << QString() << QStringLiteral("/* %1 */").arg(text);
}

void SqlScript::add(const QString& statement) {
    lines_ << statement + QLatin1Char(';');
}

void SqlScript::insert(const QString& table, const SqlRow& row) {
    QStringList columns;
    QStringList values;
    for (const auto& [column, value] : row) {
        columns << column;
        values << value;
    }
    add(QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

void SqlScript::setGenerator(const QString& generator, int value) {
    add(QStringLiteral("set generator %1 to %2").arg(generator).arg(value));
}

QString SqlScript::text() const {
    // The commit always comes last, after an empty line, so every statement added before it is
    // committed together.
    return lines_.join(QLatin1Char('\n')) + "\n\ncommit;\n";
}

} // namespace kestova::demo
