// The editor's search page: the package to search for, the days, the free starts found
// and taking one of them over into the appointment. The search itself is
// scheduling::SearchFreeSlots; this page only collects its values and shows its results.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "scheduling/FreeSlotSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>

namespace kestova::appointments {

using data::NaiveMs;

namespace {

// Often enough that the results visibly grow, seldom enough that painting costs little
// against the search.
constexpr int RepaintEveryMs = 40;

void letTheInterfaceRepaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// ---------------------------------------------------------------- opening and closing

void TVELEventEdit::OpenSearch() {
    setPanelVisible(true);
    resetSearchPage();
    loadSearchLookups();
    showPage(TS_Search);
}

void TVELEventEdit::resetSearchPage() {
    MEM_SUResources->Clear();
    MEM_SUResult->Clear();
    SUAbTag->setDate(QDate::currentDate());
    SearchPackage.reset();
    {
        const QSignalBlocker quiet(SU_Pachage);
        SU_Pachage->setCurrentIndex(-1);
    }
    SUAnzTage->setValue(14);
    BtnTakeResult->setEnabled(false);
}

// The calendars a row can name and the packages the box offers.
void TVELEventEdit::loadSearchLookups() {
    Rows->SetCalendars(scheduling::ReadCalendarOptions(connection_));
    const QSignalBlocker quiet(SU_Pachage);
    SU_Pachage->clear();
    for (const scheduling::TreatmentOption& treatment : scheduling::ReadTreatmentOptions(
             connection_, QString::fromLatin1(scheduling::TreatmentListSql))) {
        SU_Pachage->addItem(treatment.title, treatment.id);
    }
    SU_Pachage->setCurrentIndex(-1);
}

void TVELEventEdit::BtnEventSearchClick() {
    const std::int32_t treatmentId = LCB_SelTreat->currentData().toInt();
    OpenSearch();
    if (treatmentId != 0) {
        SU_Pachage->setCurrentIndex(SU_Pachage->findData(treatmentId)); // fills the list
    }
}

// Leaves the editor altogether. The appointment that is open may hold changes made before
// the search: they are saved or dropped as the user says, or the editor stays open.
void TVELEventEdit::cxBtnSearchCloseClick() {
    if (!askToSaveOpenAppointment()) {
        return;
    }
    MEM_SUResources->Clear();
    CloseEditor();
}

// ---------------------------------------------------------------- the package

void TVELEventEdit::SU_PachagePropertiesEditValueChanged() {
    const std::int32_t packageId = SU_Pachage->currentData().toInt();
    if (packageId == 0) {
        return;
    }
    commitSearchListEdit();
    SearchPackage = scheduling::LoadTreatment(connection_, packageId);
    if (!SearchPackage) {
        return;
    }
    if (!SearchPackage->calendars.empty() && MEM_SUResources->rowCount() > 0 &&
        data::showMessage(text("IDS_93"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        MEM_SUResources->Clear();
    }
    if (SearchPackage->calendars.empty()) {
        // The treatment's length for every calendar already listed.
        std::vector<scheduling::SearchListRow> rows = MEM_SUResources->Rows();
        for (scheduling::SearchListRow& row : rows) {
            row.lengthMinutes = static_cast<int>(SearchPackage->length / data::MsPerMinute);
        }
        MEM_SUResources->SetRows(std::move(rows));
        return;
    }
    for (const scheduling::TreatmentCalendar& calendar : SearchPackage->calendars) {
        MEM_SUResources->Append(
            {calendar.resourceId, calendar.lengthMinutes, calendar.offsetMinutes});
    }
}

void TVELEventEdit::BtnSUAddClick() {
    commitSearchListEdit();
    MEM_SUResources->Append({host_.SelectedCalendarId(), std::nullopt, std::nullopt});
    GR_SUDB->setCurrentIndex(
        MEM_SUResources->index(MEM_SUResources->rowCount() - 1, TSearchListModel::Calendar));
}

void TVELEventEdit::BtnSUDelClick() {
    commitSearchListEdit();
    MEM_SUResources->Remove(GR_SUDB->currentIndex().row());
}

// A value still being typed into the list counts before the list is used.
void TVELEventEdit::commitSearchListEdit() {
    commitGridEditor(GR_SUDB);
}

// ---------------------------------------------------------------- searching

void TVELEventEdit::cxBtnSearchEventClick() {
    runSearch(true);
}

std::array<QCheckBox*, 7> TVELEventEdit::weekdayBoxes() const {
    return {SUMO, SUDI, SUMI, SUDO, SUFR, SUSA, SUSO};
}

scheduling::SearchDays TVELEventEdit::searchedDays() const {
    scheduling::SearchDays days{0, SUFE->isChecked()};
    const std::array<QCheckBox*, 7> boxes = weekdayBoxes();
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (boxes[static_cast<std::size_t>(weekday - 1)]->isChecked()) {
            days.weekdays |= static_cast<std::uint8_t>(1u << weekday);
        }
    }
    return days;
}

// The chosen package's group; without one the group of the appointment's treatment.
int TVELEventEdit::searchTypeId() const {
    if (SearchPackage) {
        return SearchPackage->typeId;
    }
    return IsOpen() && Draft.record.treatmentId != 0 && Treatment ? Treatment->typeId : 0;
}

bool TVELEventEdit::runSearch(bool withProgress) {
    commitSearchListEdit();
    if (MEM_SUResources->rowCount() == 0) {
        data::showMessage(text("IDS_98"));
        return false;
    }
    PackageLength = 0;
    const int slotMinutes = host_.TimeScale();
    MEM_SUResources->FillMissingLengths(slotMinutes);
    BtnTakeResult->setEnabled(false);
    MEM_SUResult->Clear();
    const scheduling::SlotSearchRequest request{
        scheduling::PackageOf(MEM_SUResources->Rows(), slotMinutes),
        searchTypeId(),
        SUAbTag->date(),
        SUAnzTage->value(),
        slotMinutes,
        searchedDays()};
    if (withProgress) {
        letTheInterfaceRepaint();
        QElapsedTimer sinceRepaint;
        sinceRepaint.start();
        scheduling::SearchFreeSlots(workingTimes_, request,
                                    {[this](NaiveMs start) { showFoundStart(start); },
                                     [&sinceRepaint] {
                                         if (sinceRepaint.elapsed() >= RepaintEveryMs) {
                                             letTheInterfaceRepaint();
                                             sinceRepaint.restart();
                                         }
                                     }});
    } else {
        MEM_SUResult->SetStarts(scheduling::SearchFreeSlots(workingTimes_, request).freeStarts);
    }
    GR_SUTerminDB->expandAll();
    PackageLength = scheduling::PackageLength(request.package, slotMinutes);
    return true;
}

void TVELEventEdit::showFoundStart(NaiveMs start) {
    const int days = MEM_SUResult->DayCount();
    MEM_SUResult->Append(start);
    if (MEM_SUResult->DayCount() != days) {
        GR_SUTerminDB->expand(MEM_SUResult->index(MEM_SUResult->DayCount() - 1, 0));
    }
}

std::optional<NaiveMs> TVELEventEdit::FindFirstFreeTime(std::int32_t calendarId, int dayPart,
                                                        int minutes, const QDate& day) {
    SUAnzTage->setValue(1);
    SUAbTag->setDate(day);
    MEM_SUResources->SetRows({{calendarId, minutes, 0}});
    if (!runSearch(false)) {
        return std::nullopt;
    }
    return scheduling::FirstFreeOnDay(MEM_SUResult->Starts(), day, dayPart);
}

// ---------------------------------------------------------------- results

void TVELEventEdit::GR_SUTerminDBFocusedRecordChanged(const QModelIndex& current) {
    const std::optional<NaiveMs> start = MEM_SUResult->StartOf(current);
    BtnTakeResult->setEnabled(start.has_value());
    if (!start) {
        return;
    }
    host_.GoToDate(data::fromNaiveMs(*start).date());
    letTheInterfaceRepaint();
    host_.ScrollTimeIntoView(*start);
    std::int32_t calendar = host_.SelectedCalendarId();
    if (calendar == 0 && !MEM_SUResources->Rows().empty()) {
        calendar = MEM_SUResources->Rows().front().resourceId;
    }
    host_.SelectTimeRange(calendar, *start, *start + PackageLength);
}

// Only a single time row can be taken over, not a day.
std::optional<NaiveMs> TVELEventEdit::chosenResult() const {
    const QModelIndexList selected = GR_SUTerminDB->selectionModel()->selectedRows();
    if (selected.size() != 1) {
        return std::nullopt;
    }
    return MEM_SUResult->StartOf(selected.front());
}

void TVELEventEdit::BtnTakeResultClick() {
    const std::optional<NaiveMs> start = chosenResult();
    if (!start || !openForTakeOver(*start)) {
        return;
    }
    SetEventStart(*start);
    Draft.MoveStart(*start);
    // A new appointment becomes a patient appointment; a stored one keeps its kind.
    showPage(PageControlPageChanging(TS_EventPatient) ? TS_EventPatient : TS_Intern);
    buildRowsFromSearch(*start);
    Rows->Reset();
    selectRowOfLink(0);
    markModified();
    UpdateSaveButtons();
    ShowEventSpan();
}

// The appointment the result goes into: the open one, or a new one when nothing is open
// or the user wants a new one instead of changing the stored one. False on Abort.
bool TVELEventEdit::openForTakeOver(NaiveMs start) {
    if (!IsOpen()) {
        return LoadEvent(nullptr, host_.CurrentPatientId(), true, start);
    }
    if (Draft.record.eventId == 0) {
        return true;
    }
    switch (data::showMessage(text("IDS_103"), data::DialogIcon::Confirmation,
                              data::DialogButtons::YesNoAbort)) {
    case data::DialogAnswer::Yes:
        Modified = false;
        return LoadEvent(nullptr, PatientId, true, start);
    case data::DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

// A package other than the appointment's treatment is chosen as its treatment, which
// lays out the package's calendars; otherwise the rows are the search list's.
void TVELEventEdit::buildRowsFromSearch(NaiveMs start) {
    commitPendingEdits();
    Draft.rows.clear();
    if (SearchPackage && SearchPackage->id != Draft.record.treatmentId) {
        showUnfilteredTreatments();
        {
            const QSignalBlocker quiet(LCB_SelTreat);
            LCB_SelTreat->setCurrentIndex(LCB_SelTreat->findData(SearchPackage->id));
        }
        chooseTreatment(*SearchPackage);
        return;
    }
    Draft.rows =
        scheduling::PackageRows(scheduling::PackageOf(MEM_SUResources->Rows(), host_.TimeScale()),
                                start, host_.TimeScale());
}

} // namespace kestova::appointments
