/*
 * Converts between TERMINARTEN texts, sets of checked type ids and displayed names, and turns
 * times of day into the value saved. ChoosableTypes filters the type rows first, and its result is
 * the choices list the other functions take. They index the text at id minus one.
 */
#include "admin/WorkingTimeRules.h"

#include <QStringList>
#include <QTime>

namespace kestova::admin {

QList<TypeChoice> ChoosableTypes(const QList<TypeChoice>& typeRows) {
    QList<TypeChoice> choices;
    for (const TypeChoice& row : typeRows) {
        if (row.id >= 1 && row.id <= TerminartenLength && !row.name.isEmpty()) {
            choices.append(row);
        }
    }
    return choices;
}

QSet<int> CheckedTypeIds(const QVariant& terminarten, const QList<TypeChoice>& choices) {
    const QString text = terminarten.isNull() ? QString() : terminarten.toString();
    QSet<int> checked;
    for (const TypeChoice& choice : choices) {
        const qsizetype position = choice.id - 1;
        // A text shorter than the id counts as checked, and so does any character other than '0'.
        // For "101" and ids 1 to 4, only id 2 is unchecked.
        if (position >= text.size() || text.at(position) != QLatin1Char('0')) {
            checked.insert(choice.id);
        }
    }
    return checked;
}

QString TerminartenOf(const QSet<int>& checkedIds, const QList<TypeChoice>& choices) {
    QString text = AllTypesAllowed;
    for (const TypeChoice& choice : choices) {
        if (!checkedIds.contains(choice.id)) {
            // Needs ids 1 to 20, as ChoosableTypes gives them. Types not among the choices keep
            // their '1'.
            text[choice.id - 1] = QLatin1Char('0');
        }
    }
    return text;
}

QString TerminartenText(const QVariant& terminarten, const QList<TypeChoice>& choices,
                        const QString& allText) {
    // NULL checks every choice but is not the all-ones text, so it lists names instead. Choices A
    // (id 1) and B (id 2) give "A\nB".
    if (!terminarten.isNull() && terminarten.toString() == AllTypesAllowed) {
        return allText;
    }
    const QSet<int> checked = CheckedTypeIds(terminarten, choices);
    QStringList names;
    for (const TypeChoice& choice : choices) {
        if (checked.contains(choice.id)) {
            names.append(choice.name);
        }
    }
    return names.join(QLatin1Char('\n'));
}

QVariant StoredWorkTime(const QVariant& time) {
    const QTime value = time.isNull() ? QTime() : time.toTime();
    // Seconds are not looked at, so 00:00:30 is stored as NULL as well.
    if (!value.isValid() || (value.hour() == 0 && value.minute() == 0)) {
        return {};
    }
    return value;
}

} // namespace kestova::admin
