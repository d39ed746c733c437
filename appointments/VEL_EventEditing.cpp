// Opening an appointment in the editor and every edit of it before it is saved.

#include "agenda/SchedulerColors.h"
#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "patients/VEL_PatientManager.h"
#include "scheduling/EventSaving.h"

#include <QApplication>
#include <QSignalBlocker>

namespace kestova::appointments {

using data::NaiveMs;

namespace {

// Colours of the patient boxes, Windows values $BBGGRR.
constexpr std::int32_t PatientShown = 0xDDFEFF;
// Background colour of the patient info box when PatientId is 0, set through agenda::WindowsColor
// in showPatient together with the IDS_266 message.
constexpr std::int32_t NoPatient = 0x8995FE;

// palette() returns a copy, so the Base role is changed on that copy and set back. Base is the
// background that line edits and text edits paint.
void setBase(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

// Sets the flag for as long as it lives, also when an error ends the block.
class TLoadingScope {
public:
    explicit TLoadingScope(bool& loading) : loading_(loading) { loading_ = true; }
    ~TLoadingScope() { loading_ = false; }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    // Refers to the caller's flag, which must outlive the scope; LoadEvent passes the member
    // Loading, so markModified ignores every change made while the editor is filled.
    bool& loading_;
};

} // namespace

// ---------------------------------------------------------------- opening

bool TVELEventEdit::LoadEvent(const data::StoreEntry* event, std::int32_t patientId, bool show,
                              NaiveMs start) {
    // The filter check box appears, already checked, only when some treatment has linked
    // calendars; otherwise it is hidden and unchecked, so LCB_SelTreatPropertiesInitPopup never
    // filters.
    const bool filterable = scheduling::AnyTreatmentHasCalendars(connection_);
    cxCheckBoxEventEditFilterTreatment->setVisible(filterable);
    cxCheckBoxEventEditFilterTreatment->setChecked(filterable);
    // A hidden panel's leftover changes are dropped here, so askToSaveOpenAppointment asks only
    // about an appointment the user can still see.
    if (!panelVisible()) {
        Modified = false;
    }
    // The entry belongs to the store, which a reload may replace while a question is
    // open: keep what is needed of it.
    const std::optional<data::StoreEntry> entry =
        event ? std::optional<data::StoreEntry>(*event) : std::nullopt;
    // This must come before any draft is loaded: answering Yes saves the current Draft, and a
    // failed save or an abort returns false with the open appointment untouched.
    if (!askToSaveOpenAppointment()) {
        return false;
    }
    std::optional<scheduling::EventDraft> stored;
    // Only an entry with a positive eventId is stored; a null entry or an id of 0 opens a new
    // draft from start and patientId.
    if (entry && entry->eventId > 0) {
        stored = scheduling::LoadStoredEvent(connection_, entry->eventId);
        // The stored appointment was deleted elsewhere: the scheduler's store is refreshed, the
        // user is told, and the editor keeps what it had, since Loading is not yet set.
        if (!stored) {
            host_.BringStoreUpToDate(); // the entry disappears from the scheduler too
            data::showMessage(text("EventGone"), data::DialogIcon::Information);
            return false;
        }
    }
    const TLoadingScope loading(Loading);
    TakenRequestId = 0; // whatever was taken over before is no longer open
    // Shows the requested start at once; fillEditorFromDraft later calls SetEventStart with
    // Draft.EventStart(), so a stored appointment ends up showing its own start.
    SetEventStart(start);
    setPanelVisible(show);
    if (stored) {
        EventId = entry->eventId;
        Draft = std::move(*stored);
        SetPatient(Draft.record.patientId);
        host_.SetCurrentPatient(PatientId);
        // The clicked entry's calendar and link are kept so that selectRowOfLink can put the grid
        // cursor on the row the user clicked in the scheduler.
        SelectedResourceId = entry->calendarId;
        ClickedLinkId = entry->entryId;
    } else {
        // EventId 0 keeps the delete button disabled and makes ShowEventSpan skip in
        // fillEditorFromDraft; the new draft gets one row from the host's selected calendar and
        // time scale.
        EventId = 0;
        SelectedResourceId = host_.SelectedCalendarId();
        ClickedLinkId = 0;
        Draft = scheduling::EventDraft::NewAppointment(start, SelectedResourceId, host_.TimeScale(),
                                                       patientId);
        SetPatient(patientId);
    }
    fillEditorFromDraft();
    return true;
}

// Step 4 of opening: unsaved changes are saved, dropped or kept (then nothing opens).
bool TVELEventEdit::askToSaveOpenAppointment() {
    // With nothing modified there is no question. Otherwise the panel is shown first so the user
    // sees what they are asked about. Yes returns SaveEvent's result, No drops the changes, and
    // Abort or closing the dialog stops the opening.
    if (!Modified) {
        return true;
    }
    setPanelVisible(true);
    switch (data::showMessage(text("IDS_0"), data::DialogIcon::Confirmation,
                              data::DialogButtons::YesNoAbort)) {
    case data::DialogAnswer::Yes:
        return SaveEvent(Draft.record.patientEvent);
    case data::DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

void TVELEventEdit::fillEditorFromDraft() {
    // The treatment is read before reloadLookups because fillTreatmentBox selects Draft's
    // treatment; the rows are reset before selectRowOfLink; Modified is cleared last, after every
    // widget shows the draft.
    Treatment = Draft.record.treatmentId != 0
                    ? scheduling::LoadTreatment(connection_, Draft.record.treatmentId)
                    : std::nullopt;
    reloadLookups();
    BtnDeletePatientEvent->setEnabled(EventId > 0);
    Rows->Reset();
    showRecord();
    SetEventStart(Draft.EventStart());
    selectRowOfLink(ClickedLinkId);
    if (EventId > 0) {
        ShowEventSpan();
    }
    showPage(Draft.record.patientEvent ? TS_EventPatient : TS_Intern);
    Modified = false;
    UpdateSaveButtons();
}

void TVELEventEdit::reloadLookups() {
    // Refills both look-ups unfiltered, which is why the filtered flag is cleared here.
    Rows->SetCalendars(scheduling::ReadCalendarOptions(connection_));
    treatmentListFiltered_ = false;
    fillTreatmentBox(scheduling::ReadTreatmentOptions(
        connection_, QString::fromLatin1(scheduling::TreatmentListSql)));
}

void TVELEventEdit::fillTreatmentBox(const std::vector<scheduling::TreatmentOption>& treatments) {
    // Clearing and refilling changes the current index several times; the blocker keeps these
    // changes from reaching the box's change handlers, where they would look like a treatment
    // choice.
    const QSignalBlocker quiet(LCB_SelTreat);
    LCB_SelTreat->clear();
    for (const scheduling::TreatmentOption& treatment : treatments) {
        LCB_SelTreat->addItem(treatment.title, treatment.id);
    }
    // findData gives -1 when the draft's treatment is not in the list, for instance after
    // filtering, so the box then shows no selection.
    LCB_SelTreat->setCurrentIndex(
        Draft.record.treatmentId != 0 ? LCB_SelTreat->findData(Draft.record.treatmentId) : -1);
}

void TVELEventEdit::showUnfilteredTreatments() {
    // Only a list narrowed by LCB_SelTreatPropertiesInitPopup is read again; after any full fill
    // this returns at once.
    if (!treatmentListFiltered_) {
        return;
    }
    treatmentListFiltered_ = false;
    fillTreatmentBox(scheduling::ReadTreatmentOptions(
        connection_, QString::fromLatin1(scheduling::TreatmentListSql)));
}

// The record's values in the widgets, without taking them for edits.
void TVELEventEdit::showRecord() {
    const scheduling::EventRecord& record = Draft.record;
    {
        // The blockers make showing the record different from editing it: subjectEdited,
        // titleEdited and lockEdited do not run for these writes.
        const QSignalBlocker subject(SC_EVENTSUBJECT), title(TEEvtTitle), lock(cxDBCheckBox1),
            allDay(AllDay);
        SC_EVENTSUBJECT->setText(record.subject);
        TEEvtTitle->setText(record.title);
        // The lock box is checked only for LockingEventState; any other state, including the
        // patient state, shows unchecked.
        cxDBCheckBox1->setChecked(record.state == scheduling::LockingEventState);
        AllDay->setChecked(record.allDay);
    }
    showNote();
    showAllDayColumns();
    const QSignalBlocker box(LCB_SelTreat);
    LCB_SelTreat->setCurrentIndex(
        record.treatmentId != 0 ? LCB_SelTreat->findData(record.treatmentId) : -1);
}

void TVELEventEdit::showNote() {
    // Both memos show the same note. A memo that already holds it is left alone, so the one being
    // typed into keeps its cursor.
    for (QPlainTextEdit* memo : {dxMemEventInfo, cxmemo}) {
        if (memo->toPlainText() != Draft.record.note) {
            const QSignalBlocker quiet(memo);
            memo->setPlainText(Draft.record.note);
        }
    }
}

void TVELEventEdit::selectRowOfLink(std::int32_t linkId) {
    // The last row whose linkId matches wins, and linkId 0 never matches, so the default is row 0.
    // Example: rows with links {5, 7}; link 7 gives row 1, link 9 or 0 gives row 0.
    if (Draft.rows.empty()) {
        return;
    }
    int row = 0;
    for (std::size_t i = 0; i < Draft.rows.size(); ++i) {
        if (Draft.rows[i].linkId == linkId && linkId != 0) {
            row = static_cast<int>(i);
        }
    }
    // Both grids get the same draft row; each view maps it to its own index through
    // IndexOfDraftRow.
    GR_linked_to_resourceDB->setCurrentIndex(
        PatientRowsView->IndexOfDraftRow(row, TEventRowsModel::Calendar));
    GR_AllgDB->setCurrentIndex(InternRowsView->IndexOfDraftRow(row, TEventRowsModel::Calendar));
}

void TVELEventEdit::SetEventStart(NaiveMs start) {
    // EventStart is the value the start edits fall back to when they hold an invalid date; the
    // blockers keep these writes from reaching StartEditPropertiesEditValueChanged.
    EventStart = start;
    const QDateTime shown = data::fromNaiveMs(start);
    for (QDateTimeEdit* edit : {StartEdit, StartEditIntern}) {
        const QSignalBlocker quiet(edit);
        edit->setDateTime(shown);
    }
    SUAbTag->setDate(shown.date());
}

// ---------------------------------------------------------------- patient

void TVELEventEdit::SetPatient(std::int32_t personId) {
    PatientId = personId;
    // The person is read only for a non-zero id; an id of 0 or a failed read leaves Person empty,
    // and showPatient then shows no name.
    Person = personId != 0 ? scheduling::ReadPerson(connection_, personId) : std::nullopt;
    showPatient();
    // The draft takes the patient only while an appointment is open; during LoadEvent, Loading
    // makes markModified do nothing.
    if (IsOpen()) {
        Draft.record.patientId = PatientId;
        markModified();
    }
    UpdateSaveButtons();
}

void TVELEventEdit::showPatient() {
    PatientNAME->setText(Person ? Person->name : QString());
    // No patient: the name box is white and the info box shows the IDS_266 text on the warning
    // colour, then nothing else is filled in.
    if (PatientId == 0) {
        setBase(*PatientNAME, Qt::white);
        setBase(*PatientInfo, agenda::WindowsColor(NoPatient));
        PatientInfo->setPlainText(text("IDS_266"));
        return;
    }
    const scheduling::PatientInfoLabels labels{text("IDS_361"), text("IDS_364"), text("IDS_366"),
                                               text("IDS_370"), text("IDS_372")};
    setBase(*PatientNAME, agenda::WindowsColor(PatientShown));
    setBase(*PatientInfo, agenda::WindowsColor(PatientShown));
    // If the person could not be read, empty facts are used, so only the labels appear.
    PatientInfo->setPlainText(
        scheduling::PatientInfoLines(Person.value_or(scheduling::PersonFacts{}), labels)
            .join(QLatin1Char('\n')));
}

void TVELEventEdit::cxImagLupeClick() {
    // ChoosePatient returning 0 means nothing was chosen, and the current patient stays.
    const std::int32_t chosen = patients::ChoosePatient(this, PatientId);
    if (chosen != 0) {
        SetPatient(chosen);
        markModified();
    }
}

void TVELEventEdit::BtnRemovePatientClick() {
    // The host's current patient is cleared even when the editor had none; the patient page is
    // shown either way.
    host_.SetCurrentPatient(0);
    if (PatientId != 0) {
        SetPatient(0);
    }
    showPage(TS_EventPatient);
}

// ---------------------------------------------------------------- pages

void TVELEventEdit::showPage(QWidget* page) {
    // Blocked so that pageChanged does not run the page-change rules; shownPage_ records the page
    // to go back to when a later change is refused.
    const QSignalBlocker quiet(PageControl);
    PageControl->setCurrentWidget(page);
    shownPage_ = PageControl->currentIndex();
}

void TVELEventEdit::pageChanged(int index) {
    // A refused change is undone by returning to shownPage_ under a blocker, so the undo itself is
    // not checked again.
    if (!PageControlPageChanging(PageControl->widget(index))) {
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(shownPage_);
        return;
    }
    shownPage_ = index;
}

bool TVELEventEdit::PageControlPageChanging(QWidget* newPage) {
    // The search page can always be shown, and every page can be shown while no appointment is
    // open.
    if (!IsOpen() || newPage == TS_Search) {
        return true;
    }
    scheduling::EventRecord& record = Draft.record;
    const bool toPatient = newPage == TS_EventPatient;
    // A stored appointment keeps its kind, so only the page that matches it may be shown; a new
    // draft changes kind instead.
    if (record.eventId != 0) {
        return toPatient == record.patientEvent; // a stored appointment keeps its kind
    }
    if (toPatient == record.patientEvent) {
        return true;
    }
    // A new draft takes the kind of the page. Going to the patient page sets PatientEventState.
    // Going to the internal page keeps 0 or the locking state and sets every other state to 0.
    // Example: a patient draft moved to the internal page ends with state 0 and the lock box
    // unchecked.
    record.patientEvent = toPatient;
    if (toPatient) {
        record.state = scheduling::PatientEventState;
    } else if (record.state != 0 && record.state != scheduling::LockingEventState) {
        record.state = 0;
    }
    const QSignalBlocker quiet(cxDBCheckBox1);
    cxDBCheckBox1->setChecked(record.state == scheduling::LockingEventState);
    markModified();
    return true;
}

// ---------------------------------------------------------------- edits of the record

void TVELEventEdit::markModified() {
    // Changes count only while an appointment is open and not being filled in by LoadEvent.
    if (!Loading && IsOpen()) {
        Modified = true;
    }
}

// The subject alone makes a patient appointment savable, so the buttons are updated.
void TVELEventEdit::subjectEdited(const QString& subject) {
    Draft.record.subject = subject;
    markModified();
    UpdateSaveButtons();
}

// The title is what the internal save button needs.
void TVELEventEdit::titleEdited(const QString& title) {
    Draft.record.title = title;
    markModified();
    UpdateSaveButtons();
}

// The memo itself takes no more than the note holds.
void TVELEventEdit::noteEdited(QPlainTextEdit* memo) {
    // Either memo may be edited; showNote then copies the note into the other one.
    Draft.record.note = memo->toPlainText();
    showNote();
    markModified();
}

void TVELEventEdit::lockEdited(bool locked) {
    // Unchecking sets the state to 0, whatever state the draft had before.
    Draft.record.state = locked ? scheduling::LockingEventState : 0;
    markModified();
}

void TVELEventEdit::AllDayPropertiesChange() {
    Draft.record.allDay = AllDay->isChecked();
    showAllDayColumns();
    markModified();
}

void TVELEventEdit::showAllDayColumns() {
    // Only the internal grid hides its times and length for an all-day appointment; the patient
    // grid keeps every column.
    const bool times = !AllDay->isChecked();
    GR_AllgDB->setColumnHidden(TEventRowsModel::StartTime, !times);
    GR_AllgDB->setColumnHidden(TEventRowsModel::EndTime, !times);
    GR_AllgDB->setColumnHidden(TEventRowsModel::Length, !times);
}

// ---------------------------------------------------------------- treatment

void TVELEventEdit::LCB_SelTreatPropertiesInitPopup() {
    // With the filter checked, the treatment list is narrowed to the calendars of the draft's
    // rows. An empty filter text falls back to the full list, and the flag stays false.
    std::vector<std::int32_t> calendars;
    if (cxCheckBoxEventEditFilterTreatment->isChecked()) {
        for (const scheduling::EventRow& row : Draft.rows) {
            calendars.push_back(row.resourceId);
        }
    }
    const QString filtered = scheduling::TreatmentFilterSql(calendars);
    treatmentListFiltered_ = !filtered.isEmpty();
    fillTreatmentBox(scheduling::ReadTreatmentOptions(
        connection_,
        treatmentListFiltered_ ? filtered : QString::fromLatin1(scheduling::TreatmentListSql)));
}

void TVELEventEdit::LCB_SelTreatPropertiesEditValueChanged() {
    // No selection gives an invalid value and so an id of 0, which is ignored, as is any change
    // made while the editor is being filled.
    const std::int32_t treatmentId = LCB_SelTreat->currentData().toInt();
    if (Loading || !IsOpen() || treatmentId == 0) {
        return;
    }
    if (const auto treatment = scheduling::LoadTreatment(connection_, treatmentId)) {
        chooseTreatment(*treatment);
    }
    // Once a treatment is chosen, or could not be read, the box lists every treatment again.
    showUnfilteredTreatments();
}

bool TVELEventEdit::chooseTreatment(const scheduling::TreatmentInfo& treatment) {
    // Edits still open in a grid are committed first, because ApplyTreatment rewrites the rows.
    commitPendingEdits();
    auto choice = scheduling::CalendarChoice::Replace;
    if (Draft.TreatmentNeedsCalendarQuestion(treatment)) {
        const data::DialogAnswer answer =
            data::showMessage(text("IDS_79") + QLatin1Char('\n') + text("IDS_80"),
                              data::DialogIcon::Confirmation, data::DialogButtons::YesNoAbort);
        // Anything but Yes or No, such as Abort or closing the dialog, takes the treatment away
        // completely and leaves the rows as they were.
        if (answer != data::DialogAnswer::Yes && answer != data::DialogAnswer::No) {
            Draft.record.treatmentId = 0;
            Treatment.reset();
            const QSignalBlocker quiet(LCB_SelTreat);
            LCB_SelTreat->setCurrentIndex(-1);
            markModified();
            return false;
        }
        // Without a question the treatment's calendars replace the rows; Yes replaces them too,
        // and No keeps the existing rows.
        choice = answer == data::DialogAnswer::Yes ? scheduling::CalendarChoice::Replace
                                                   : scheduling::CalendarChoice::Keep;
    }
    Draft.ApplyTreatment(treatment, choice);
    Treatment = treatment;
    // The rows have changed, so the cursor goes to row 0 (link 0 never matches) before the note is
    // merged and the new span is shown.
    Rows->Reset();
    selectRowOfLink(0);
    takeTreatmentNote(treatment.note);
    markModified();
    UpdateSaveButtons();
    ShowEventSpan();
    return true;
}

void TVELEventEdit::takeTreatmentNote(const QString& treatmentNote) {
    // An empty treatment note changes nothing. An empty draft note is replaced without asking;
    // otherwise No merges the two notes through NoteWithTreatment instead of replacing.
    if (treatmentNote.isEmpty()) {
        return;
    }
    bool replace = true;
    if (!Draft.record.note.isEmpty()) {
        replace = data::showMessage(text("IDS_88"), data::DialogIcon::Confirmation,
                                    data::DialogButtons::YesNo) == data::DialogAnswer::Yes;
    }
    Draft.record.note = scheduling::NoteWithTreatment(Draft.record.note, treatmentNote, replace);
    showNote();
}

// ---------------------------------------------------------------- start

void TVELEventEdit::StartEditPropertiesEditValueChanged() {
    if (Loading || !IsOpen()) {
        return;
    }
    const QDateTime shown = StartEdit->dateTime();
    // An invalid date-time puts the last valid start back into the edits instead of moving the
    // rows.
    if (!shown.isValid()) {
        SetEventStart(EventStart);
        return;
    }
    const NaiveMs start = data::toNaiveMs(shown);
    if (start != EventStart) {
        moveStartTo(start);
    }
}

void TVELEventEdit::moveStartTo(NaiveMs start) {
    // Pending grid edits are committed before MoveStart shifts the rows. Then the models are told
    // the rows changed, and the start edits are rewritten silently.
    commitPendingEdits();
    Draft.MoveStart(start);
    Rows->RowsChanged();
    markModified();
    SetEventStart(start);
}

void TVELEventEdit::StartEditPropertiesCloseUp() {
    // The scheduler's selection follows only when the picker closes, not on every change of value.
    if (IsOpen()) {
        ShowEventSpan();
    }
}

void TVELEventEdit::StartEditInternPropertiesCloseUp() {
    if (!IsOpen()) {
        return;
    }
    // Copying into StartEdit fires its change handler, which is the only path that moves the rows;
    // equal values skip it.
    if (StartEditIntern->dateTime() != StartEdit->dateTime()) {
        StartEdit->setDateTime(StartEditIntern->dateTime()); // moves the rows
    }
    ShowEventSpan();
}

// ---------------------------------------------------------------- calendar rows

QTableView* TVELEventEdit::shownGrid() const {
    // Every page but the internal one, including the search page, counts as the patient grid.
    return PageControl->currentWidget() == TS_Intern ? GR_AllgDB : GR_linked_to_resourceDB;
}

int TVELEventEdit::currentDraftRow() const {
    QTableView* grid = shownGrid();
    // Both grid models are TEventRowsView, which maps a view index to a draft row; the callers
    // treat -1 or a row beyond the draft as no row.
    return static_cast<TEventRowsView*>(grid->model())->DraftRow(grid->currentIndex());
}

void TVELEventEdit::rowsChanged() {
    Rows->Reset();
    markModified();
    UpdateSaveButtons();
}

void TVELEventEdit::BtnEventResourceAddClick() {
    if (!IsOpen()) {
        return;
    }
    commitPendingEdits();
    // Treatment values go into the new row only when the draft has a treatment id and that
    // treatment was loaded.
    const bool withTreatment = Draft.record.treatmentId != 0 && Treatment.has_value();
    Draft.AppendRow(host_.SelectedCalendarId(), host_.TimeScale(),
                    withTreatment ? Treatment : std::nullopt);
    rowsChanged();
    // The new row is the last one; both grids put their cursor on it.
    const int added = static_cast<int>(Draft.rows.size()) - 1;
    for (QTableView* grid : {GR_linked_to_resourceDB, GR_AllgDB}) {
        grid->setCurrentIndex(static_cast<TEventRowsView*>(grid->model())
                                  ->IndexOfDraftRow(added, TEventRowsModel::Calendar));
    }
}

void TVELEventEdit::BtnEventResourceRemoveClick() {
    const int row = currentDraftRow();
    // The row is checked against Draft before the grid edits are committed and the row is removed.
    if (!IsOpen() || row < 0 || row >= static_cast<int>(Draft.rows.size())) {
        return;
    }
    commitPendingEdits();
    Draft.RemoveRow(static_cast<std::size_t>(row));
    rowsChanged();
}

void TVELEventEdit::GR_linked_to_resourceDBDAUERPropertiesPopup(int row, const QRect& cell) {
    if (!IsOpen() || row < 0 || row >= static_cast<int>(Draft.rows.size())) {
        return;
    }
    // The row is remembered because the pop-up's close-up arrives later as a separate call.
    durationRow_ = row;
    GroupBoxDuration->Open(
        cell, scheduling::SplitLength(Draft.rows[static_cast<std::size_t>(row)].length),
        host_.TimeScale());
}

void TVELEventEdit::GR_linked_to_resourceDBDAUERPropertiesCloseUp(bool accepted) {
    // The remembered row is cleared first, so a second close-up or a cancelled one never changes a
    // row.
    const int row = durationRow_;
    durationRow_ = -1;
    if (!accepted || row < 0 || row >= static_cast<int>(Draft.rows.size())) {
        return;
    }
    const NaiveMs length = scheduling::JoinLength(GroupBoxDuration->Parts());
    // The draft changes only when the length really differs; the span is shown again in either
    // case.
    if (length != Draft.rows[static_cast<std::size_t>(row)].length) {
        Draft.SetLength(static_cast<std::size_t>(row), length);
        Rows->RowsChanged();
        markModified();
    }
    ShowEventSpan();
}

// An edit still open in a grid or the length pop-up counts before the draft is used.
void TVELEventEdit::commitPendingEdits() {
    // The length pop-up is hidden before the grids commit, so no length edit stays open while the
    // draft is read.
    if (GroupBoxDuration->isVisible()) {
        GroupBoxDuration->hide();
    }
    commitGridEditor(GR_linked_to_resourceDB);
    commitGridEditor(GR_AllgDB);
}

// A cell editor is the only kind of widget the grids put on their viewports.
void TVELEventEdit::commitGridEditor(QTableView* grid) {
    // Starting from the focused widget, the loop walks up until it reaches a widget whose parent
    // is this grid's viewport; that widget is the open cell editor. Focus outside this grid yields
    // null.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != grid->viewport()) {
        editor = editor->parentWidget();
    }
    if (!editor) {
        return;
    }
    // The column's own delegate created the editor if it has one, otherwise the grid's default one
    // did.
    QAbstractItemDelegate* delegate = grid->itemDelegateForColumn(grid->currentIndex().column());
    if (!delegate) {
        delegate = grid->itemDelegate();
    }
    // commitData writes the editor's value into the model, and closeEditor then removes the
    // editor.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

// ---------------------------------------------------------------- buttons and span

void TVELEventEdit::UpdateSaveButtons() {
    const bool rows = !Draft.rows.empty();
    // A patient appointment or request needs at least one row and either a patient or a subject.
    // Example: one row, no patient, subject "Call back" enables both buttons. The internal save
    // needs rows and a title.
    const bool patientSavable = rows && (PatientId != 0 || !SC_EVENTSUBJECT->text().isEmpty());
    BtnRequestEvt->setEnabled(patientSavable);
    BtnSavePatientevent->setEnabled(patientSavable);
    cxBtnSaveEvt->setEnabled(rows && !TEEvtTitle->text().isEmpty());
}

void TVELEventEdit::ComputeEventSpan() {
    const auto span = Draft.ComputeSpan();
    // A draft without a span yields 0 for both ends, which ShowEventSpan treats as nothing to
    // show.
    SpanStart = span ? span->start : 0;
    SpanEnd = span ? span->end : 0;
}

void TVELEventEdit::ShowEventSpan() {
    ComputeEventSpan();
    if (SpanStart == 0 || SpanEnd == 0) {
        return;
    }
    // TimeScale is in minutes. Example: a scale of 15 gives 900000 ms, so a 30-minute span of
    // 1800000 ms covers several slots.
    SpansSeveralSlots = SpanEnd - SpanStart > host_.TimeScale() * data::MsPerMinute;
    // A span of one slot that the scheduler already selects at the same start needs no update.
    if (!SpansSeveralSlots && host_.SelectionStart() == SpanStart) {
        return;
    }
    std::int32_t calendar = host_.SelectedCalendarId();
    // Without a selected calendar in the host, the first row's calendar is used, if there is a
    // row.
    if (calendar == 0 && !Draft.rows.empty()) {
        calendar = Draft.rows.front().resourceId;
    }
    host_.GoToDate(data::fromNaiveMs(SpanStart).date());
    host_.SelectTimeRange(calendar, SpanStart, SpanEnd);
}

} // namespace kestova::appointments
