/*
 * Gives every base form the shared look and keeps its texts in the active language.
 * TLanguageFollower remembers which language its form last showed. It calls the form's retranslate
 * on a language-change event, once queued after construction, and on showing; catchUp skips forms
 * that are already current.
 */
#include "ui/VEL_Leer_Form.h"

#include "ui/detail/ProgramIcon.h"

#include <QEvent>

namespace kestova::ui {

void ApplyLeerFormLook(QWidget& form) {
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::white);
    form.setPalette(palette);
    // Auto-fill makes the white Window colour of the palette get painted behind the form.
    form.setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    form.setFont(font);
    form.setWindowIcon(ProgramIcon());
}

TLanguageFollower::TLanguageFollower(std::function<void()> retranslate)
    : retranslate_(std::move(retranslate)) {}

void TLanguageFollower::languageChanged() {
    shownLanguage_ = lang::activeLanguage();
    retranslate_();
}

// shownLanguage_ starts empty, so the first catchUp always retranslates.
void TLanguageFollower::catchUp() {
    if (shownLanguage_ != lang::activeLanguage()) {
        languageChanged();
    }
}

TVELLeer_Form::TVELLeer_Form(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), language_([this] { retranslate(); }) {
    ApplyLeerFormLook(*this);
    // Queued: the derived window's retranslate exists only once its constructor is done.
    QMetaObject::invokeMethod(
        this, [this] { language_.catchUp(); }, Qt::QueuedConnection);
}

void TVELLeer_Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        language_.languageChanged();
    }
    QWidget::changeEvent(event);
}

void TVELLeer_Form::showEvent(QShowEvent* event) {
    language_.catchUp();
    QWidget::showEvent(event);
}

} // namespace kestova::ui
