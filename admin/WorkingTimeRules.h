#pragma once
// What the working-time settings make of the stored values, without any window: the
// allowed appointment types kept as twenty "0"/"1" characters, and times of day where
// 00:00 stands for "no time".

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

namespace kestova::admin {

// The types a working-time model can name: position k of TERMINARTEN is type k.
constexpr int TerminartenLength = 20;
inline const QString AllTypesAllowed = QStringLiteral("11111111111111111111");

struct TypeChoice {
    int id = 0;
    QString name;
    bool operator==(const TypeChoice&) const = default;
};

// The entries of the type choice from the rows of ZO$SC_EVENTTYPE, in their order. Type
// 0 stands for "no type" and a type without a name cannot be recognised, so neither is
// offered; nor is a type above 20, which TERMINARTEN has no position for.
QList<TypeChoice> ChoosableTypes(const QList<TypeChoice>& typeRows);

// The entries checked for a stored value: all of them, except those whose position holds
// "0". NULL (or an empty text) therefore checks everything.
QSet<int> CheckedTypeIds(const QVariant& terminarten, const QList<TypeChoice>& choices);

// The value stored for a choice: twenty "1" with a "0" at each unchecked entry's position.
QString TerminartenOf(const QSet<int>& checkedIds, const QList<TypeChoice>& choices);

// What the cell shows: allText when exactly all twenty positions are "1", otherwise the
// names of the checked entries, one a line.
QString TerminartenText(const QVariant& terminarten, const QList<TypeChoice>& choices,
                        const QString& allText);

// The value a time column is saved with: an empty value or 00:00 is NULL.
QVariant StoredWorkTime(const QVariant& time);

} // namespace kestova::admin
