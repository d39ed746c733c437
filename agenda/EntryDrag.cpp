/*
 * Packs an entry id as decimal text under a custom MIME type and reads it back from drop data.
 */
#include "agenda/EntryDrag.h"

#include <QMimeData>

namespace kestova::agenda {

QString EntryMimeType() {
    return QStringLiteral("application/x-kestova-scheduler-entry");
}

std::unique_ptr<QMimeData> EntryMimeData(std::int32_t entryId) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(EntryMimeType(), QByteArray::number(entryId));
    return mime;
}

std::optional<std::int32_t> EntryIdOfMime(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasFormat(EntryMimeType())) {
        return std::nullopt;
    }
    bool ok = false;
    const int id = mime->data(EntryMimeType()).toInt(&ok);
    // Data that does not parse as a number gives nullopt, not 0.
    return ok ? std::optional<std::int32_t>(id) : std::nullopt;
}

} // namespace kestova::agenda
