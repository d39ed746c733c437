// The scheduler window's day information: today's notes in the top bar, paged with the
// arrows, and the link to the window that keeps them.

#include "scheduler/VEL_Dayinfo.h"
#include "scheduler/VEL_Scheduler.h"
#include "ui/ErrorDisplay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestova::scheduler {

namespace {

// Wide enough for a few words of a note in the program's font; narrower, a note breaks
// inside its words.
constexpr int DayInfoWidth = 240;
// Runs the day-notes panel in the scheduler's top bar. buildDayInfo creates the read-only note
// box, the paging arrows and the splitter, and hides them. ReadDayInfo loads today's notes into
// dayNotes_, and dtDayinfoAfterOpen shows the panel and splitter only when there is a note. The
// arrows advance dayNotes_ and refresh the box; a resize filter hides the heading when the panel
// gets narrow. The splitter toggles the waiting room list and frees or refixes the panel's width,
// and the link opens the notes window and rereads the notes afterwards.
constexpr int HeadingMinWidth = 70;
constexpr int WaitingroomWidth = 370;
constexpr int WaitingroomGridRoom = 364;

// A flat 16x16 arrow button owned by parent, so it is deleted with the arrow column.
QToolButton* arrow(QWidget* parent, Qt::ArrowType type) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRaise(true);
    button->setFixedSize(16, 16);
    return button;
}

} // namespace

void TVELScheduler::buildDayInfo() {
    // LabInfoDay must be set before the event filter is installed, since the first resize reaches
    // PanDayInfoResize, which uses it.
    LabInfoDay = PanDayInfo->heading();
    PanDayInfo->setFixedWidth(DayInfoWidth);
    PanDayInfo->installEventFilter(this);
    auto* body = new QHBoxLayout(PanDayInfo->body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(1);
    cxDBMemDAYINFO = new QPlainTextEdit(PanDayInfo->body());
    cxDBMemDAYINFO->setReadOnly(true);
    cxSpinBtnDayInfos = new QWidget(PanDayInfo->body());
    auto* arrows = new QVBoxLayout(cxSpinBtnDayInfos);
    arrows->setContentsMargins(0, 0, 0, 0);
    cxSpinBtnDayInfosLeft = arrow(cxSpinBtnDayInfos, Qt::LeftArrow);
    cxSpinBtnDayInfosRight = arrow(cxSpinBtnDayInfos, Qt::RightArrow);
    arrows->addWidget(cxSpinBtnDayInfosLeft);
    arrows->addWidget(cxSpinBtnDayInfosRight);
    // The stretch keeps both arrows at the top of the column instead of spreading them down the
    // panel.
    arrows->addStretch();
    // Factor 1 gives all spare width to the note box; the arrow column keeps its own size.
    body->addWidget(cxDBMemDAYINFO, 1);
    body->addWidget(cxSpinBtnDayInfos);
    // Both arrows page forward, as the notes of a day have no order worth going back in.
    for (QToolButton* button : {cxSpinBtnDayInfosLeft, cxSpinBtnDayInfosRight}) {
        connect(button, &QToolButton::clicked, this,
                &TVELScheduler::cxSpinBtnDayInfosPropertiesEditValueChanged);
    }
    JvOutlookSplitterInfoBox = new TOutlookSplitter(pnTopBG);
    JvOutlookSplitterInfoBox->setFixedWidth(6);
    connect(JvOutlookSplitterInfoBox, &TOutlookSplitter::clicked, this,
            &TVELScheduler::JvOutlookSplitterInfoBoxClick);
    // Both stay hidden until dtDayinfoAfterOpen finds at least one note.
    PanDayInfo->hide();
    JvOutlookSplitterInfoBox->hide();
}

bool TVELScheduler::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the panel are acted on, and every event still goes to the base filter, so
    // nothing is swallowed here.
    if (watched == PanDayInfo && event->type() == QEvent::Resize) {
        PanDayInfoResize();
    }
    return ui::TVELLeer_MDI::eventFilter(watched, event);
}

void TVELScheduler::PanDayInfoResize() {
    // For example, a panel dragged to 60 pixels hides the heading, and at 240 it shows again.
    LabInfoDay->setVisible(PanDayInfo->width() >= HeadingMinWidth);
}

void TVELScheduler::ReadDayInfo() {
    // The day is read at each call, so a window left open overnight gets the new day's notes on
    // the next read.
    dayNotes_.SetNotes(scheduling::ReadDayNotesOf(context_.connection, QDate::currentDate()));
    dtDayinfoAfterOpen();
}

void TVELScheduler::dtDayinfoAfterOpen() {
    const bool any = !dayNotes_.Empty();
    PanDayInfo->setVisible(any);
    JvOutlookSplitterInfoBox->setVisible(any);
    if (!any) {
        PanWaitingroom->show(); // with nothing beside it the list cannot stay hidden
    }
    // Run after the panel's visibility is set, so the heading follows the panel's width at that
    // point.
    PanDayInfoResize();
    // With a single note there is nothing to page, so the arrows are hidden.
    cxSpinBtnDayInfos->setVisible(dayNotes_.Count() > 1);
    cxDBMemDAYINFO->setPlainText(dayNotes_.CurrentText());
    // The tooltip carries the same text, so a note longer than the box can still be read in full.
    cxDBMemDAYINFO->setToolTip(dayNotes_.CurrentText());
}

void TVELScheduler::cxSpinBtnDayInfosPropertiesEditValueChanged() {
    // The note is advanced first, and then box and tooltip are refreshed to it.
    dayNotes_.Next();
    cxDBMemDAYINFO->setPlainText(dayNotes_.CurrentText());
    cxDBMemDAYINFO->setToolTip(dayNotes_.CurrentText());
}

void TVELScheduler::JvOutlookSplitterInfoBoxClick() {
    // Hiding the list lets the panel take any width. Showing it again gives the list its minimum
    // of 370 and refixes the panel at 240 only if the grid is wider than 364: a 400-wide grid
    // refixes it, a 300-wide one leaves the panel free.
    if (PanWaitingroom->isVisible()) {
        PanWaitingroom->hide();
        PanDayInfo->setMinimumWidth(0);
        PanDayInfo->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    PanWaitingroom->show();
    PanWaitingroom->setMinimumWidth(WaitingroomWidth);
    if (cxGridWaitingroom->width() > WaitingroomGridRoom) {
        PanDayInfo->setFixedWidth(DayInfoWidth);
    }
}

void TVELScheduler::JvLabDayInfoClick() {
    ui::runGuarded([this] {
        TVELDayinfo window(context_.connection, this);
        window.exec();
    });
    // Reread after the window closes, so notes added or removed there show up in the top bar at
    // once.
    ReadDayInfo();
}

} // namespace kestova::scheduler
