/*
 * Binds widgets to dataset fields in both directions. followRecord redraws the widget from the
 * field on each record, state or current change, and once right away. inField wraps each use so
 * that the field is looked up afresh on every call. Any exception from that lookup or use is shown
 * through runGuarded instead of escaping.
 */
#include "ui/DbFieldLinks.h"

#include "ui/ErrorDisplay.h"

namespace kestova::ui {

namespace {

// Runs whenever the record may show other values, and once right away.
template <typename F> void followRecord(QObject& widget, data::TDataSet& dataSet, F show) {
    // showNow takes no arguments, so whatever the signals carry is dropped.
    const auto showNow = [show] { show(); };
    QObject::connect(&dataSet, &data::TDataSet::recordChanged, &widget, showNow);
    QObject::connect(&dataSet, &data::TDataSet::stateChanged, &widget, showNow);
    QObject::connect(&dataSet, &data::TDataSet::currentChanged, &widget, showNow);
    showNow();
}

// Fields are looked up by name each time: reopening a dataset may create them anew.
template <typename F> auto inField(data::TDataSet& dataSet, const QString& fieldName, F use) {
    return [&dataSet, fieldName, use](auto... args) {
        ui::runGuarded([&] { use(dataSet.FieldByName(fieldName), args...); });
    };
}

} // namespace

void linkLineEdit(QLineEdit& edit, data::TDataSet& dataSet, const QString& fieldName) {
    // A field size of 0 or less leaves the edit unlimited.
    const int size = dataSet.FieldByName(fieldName).Size();
    if (size > 0) {
        edit.setMaxLength(size);
    }
    followRecord(edit, dataSet, inField(dataSet, fieldName, [&edit](data::TField& field) {
                     const QString text = field.AsString();
                     // Skipping equal text keeps the caret and undo history in place when the
                     // field only echoes what the user just typed.
                     if (edit.text() != text) {
                         edit.setText(text);
                     }
                 }));
    // textEdited fires only for user edits, not for setText, so showing a record never writes back
    // into the field.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit,
                     inField(dataSet, fieldName, [](data::TField& field, const QString& text) {
                         field.setValue(text);
                     }));
}

void linkCheckBox(QCheckBox& box, data::TDataSet& dataSet, const QString& fieldName) {
    followRecord(box, dataSet, inField(dataSet, fieldName, [&box](data::TField& field) {
                     box.setChecked(field.AsBoolean());
                 }));
    QObject::connect(&box, &QCheckBox::clicked, &box,
                     inField(dataSet, fieldName,
                             [](data::TField& field, bool checked) { field.setValue(checked); }));
}

} // namespace kestova::ui
