#pragma once
// Language tables: every window and data module keeps its texts (messages by id such
// as "IDS_317", and the captions of its components) in German, English, Russian and
// Czech. One dispatcher holds the active language for the whole program.

#include <QHash>
#include <QObject>
#include <QString>
#include <initializer_list>

namespace kestova::lang {

enum class Language { German = 1, English = 2, Russian = 3, Czech = 4 };

// One text in the four languages, as UTF-8 literals. An empty text is missing and
// falls back to English.
struct LangText {
    const char* id;
    const char* german;
    const char* english;
    const char* russian;
    const char* czech;
};

class TLangTable {
public:
    TLangTable(QString name, std::initializer_list<LangText> texts);

    const QString& name() const { return name_; }
    // The text in the dispatcher's active language.
    QString text(const QString& id) const;
    QString text(const QString& id, Language language) const;
    bool contains(const QString& id) const { return texts_.contains(id); }
    // Whether the table has its own text for that language (no fallback).
    bool hasText(const QString& id, Language language) const;
    QStringList ids() const { return texts_.keys(); }

private:
    struct Texts {
        QString byLanguage[4];
    };
    QString name_;
    QHash<QString, Texts> texts_;
};

// The program's one language switch. Switching posts a LanguageChange event to the
// application, which hands it to every window; windows then re-read their tables.
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    static LangDispatcher& instance();

    Language activeLanguage() const { return active_; }
    void setActiveLanguage(Language language);

signals:
    void languageChanged(kestova::lang::Language language);

private:
    LangDispatcher() = default;
    Language active_ = Language::English; // the program starts in English every time
};

inline Language activeLanguage() {
    return LangDispatcher::instance().activeLanguage();
}

} // namespace kestova::lang
