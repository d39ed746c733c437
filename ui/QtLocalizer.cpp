/*
 * Keeps at most one Qt translator installed. Activate first removes the previous translator, then
 * resolves the language to a qtbase file in Qt's translations directory, and installs a translator
 * only if that file loads. The destructor removes it as well, so the application is never left
 * pointing at a deleted translator.
 */
#include "ui/QtLocalizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace kestova::ui {

namespace {

QString languageCode(lang::Language language) {
    switch (language) {
    case lang::Language::German:
        return QStringLiteral("de");
    case lang::Language::Russian:
        return QStringLiteral("ru");
    case lang::Language::Czech:
        return QStringLiteral("cs");
    case lang::Language::English:
        break;
    }
    // English and any value not listed map to an empty code, meaning no file.
    return {};
}

} // namespace

TQtLocalizer::~TQtLocalizer() {
    remove();
}

QString TQtLocalizer::TranslationFile(lang::Language language) {
    const QString code = languageCode(language);
    if (code.isEmpty()) {
        return {};
    }
    // German gives qtbase_de.qm in the directory Qt reports for its translations.
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_%1.qm").arg(code));
}

bool TQtLocalizer::Activate(lang::Language language) {
    remove();
    const QString file = TranslationFile(language);
    if (file.isEmpty()) {
        // No file is needed: success, with nothing installed.
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) {
        // The old translator is already gone, so Qt's texts are English and ActiveFile stays
        // empty.
        return false;
    }
    // Installing posts a language change, so open windows take Qt's new texts at once.
    QCoreApplication::installTranslator(translator.get());
    // Ownership is kept here only after installing, and it lasts until remove uninstalls the
    // translator.
    translator_ = std::move(translator);
    activeFile_ = file;
    return true;
}

void TQtLocalizer::remove() {
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    activeFile_.clear();
}

} // namespace kestova::ui
