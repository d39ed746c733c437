#pragma once
// Keeps an edit or a check box in step with a field of a dataset: what the user enters
// goes into the field at once, and every change of the record shows in the widget.
// The dataset must be in edit or insert state while the user enters something.

#include "data/DataSet.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kestova::ui {

// The edit takes at most as many characters as the field holds.
void linkLineEdit(QLineEdit& edit, data::TDataSet& dataSet, const QString& fieldName);
void linkCheckBox(QCheckBox& box, data::TDataSet& dataSet, const QString& fieldName);

} // namespace kestova::ui
