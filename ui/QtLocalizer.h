#pragma once
// Qt's own texts in the program's language: the context menu of text fields, the
// buttons of standard dialogs, the menus of MDI windows. Qt's translations are files
// of the system (Debian: qt6-translations-l10n); English needs none.

#include "lang/LangTable.h"

#include <QString>
#include <QTranslator>
#include <memory>

namespace kestova::ui {

class TQtLocalizer {
public:
    TQtLocalizer() = default;
    ~TQtLocalizer();
    TQtLocalizer(const TQtLocalizer&) = delete;
    TQtLocalizer& operator=(const TQtLocalizer&) = delete;

    // Takes the translation of that language and drops the one before; false when the
    // language needs one and the system has none (Qt's texts then stay English).
    bool Activate(lang::Language language);
    // The translation in force; empty for English or when none was found.
    const QString& ActiveFile() const { return activeFile_; }

    // Qt's translation file for the language; empty for English.
    static QString TranslationFile(lang::Language language);

private:
    void remove();

    std::unique_ptr<QTranslator> translator_;
    QString activeFile_;
};

} // namespace kestova::ui
