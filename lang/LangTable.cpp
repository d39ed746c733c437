/*
 * Keeps each table's texts by id in four language slots and answers lookups with an English
 * fallback; the dispatcher singleton holds the active language that the one-argument text() uses
 * and announces each change by event and signal.
 */
#include "lang/LangTable.h"

#include <QCoreApplication>
#include <QEvent>

namespace kestova::lang {

// A null pointer becomes an empty text, which lookups treat as missing; a repeated id replaces the
// earlier entry.
TLangTable::TLangTable(QString name, std::initializer_list<LangText> texts)
    : name_(std::move(name)) {
    for (const LangText& t : texts) {
        Texts entry;
        const char* byLanguage[4] = {t.german, t.english, t.russian, t.czech};
        for (int i = 0; i < 4; ++i) {
            entry.byLanguage[i] = QString::fromUtf8(byLanguage[i] ? byLanguage[i] : "");
        }
        texts_.insert(QString::fromUtf8(t.id), entry);
    }
}

QString TLangTable::text(const QString& id) const {
    return text(id, activeLanguage());
}

QString TLangTable::text(const QString& id, Language language) const {
    const auto it = texts_.constFind(id);
    if (it == texts_.constEnd()) {
        return {};
    }
    // Language values 1 to 4 index slots 0 to 3; e.g. Czech (4) with an empty slot returns the
    // English text.
    const QString& wanted = it->byLanguage[static_cast<int>(language) - 1];
    return wanted.isEmpty() ? it->byLanguage[static_cast<int>(Language::English) - 1] : wanted;
}

bool TLangTable::hasText(const QString& id, Language language) const {
    const auto it = texts_.constFind(id);
    return it != texts_.constEnd() && !it->byLanguage[static_cast<int>(language) - 1].isEmpty();
}

LangDispatcher& LangDispatcher::instance() {
    static LangDispatcher dispatcher;
    return dispatcher;
}

void LangDispatcher::setActiveLanguage(Language language) {
    // Setting the same language again posts no event and emits no signal.
    if (language == active_) {
        return;
    }
    active_ = language;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QCoreApplication::postEvent(app, new QEvent(QEvent::LanguageChange));
    }
    emit languageChanged(language);
}

} // namespace kestova::lang
