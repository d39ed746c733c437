#pragma once
// The base of the program's modal dialogs: the look of TVELLeer_Form, a caption with only
// the close button, centred on the main window.

#include "ui/VEL_Leer_Form.h"

#include <QDialog>

namespace kestova::ui {

class TVELLeer_Modal : public QDialog {
    Q_OBJECT
public:
    explicit TVELLeer_Modal(QWidget* parent = nullptr);

protected:
    // Re-reads every text of the dialog from its language table.
    virtual void retranslate() {}

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnMainWindow();

    TLanguageFollower language_;
};

} // namespace kestova::ui
