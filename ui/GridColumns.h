#pragma once
// Column widths that keep a grid's captions readable in every language.

class QTableView;

namespace kestova::ui {

// Widens each column whose caption does not fit, now and whenever the captions or the
// columns change (a language switch, a new model). Columns are never narrowed, so the
// widths a window chose and the user's own stay where they are wide enough.
void KeepCaptionsReadable(QTableView& view);

} // namespace kestova::ui
