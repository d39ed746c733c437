#pragma once
// An entry dragged out of the scheduler control carries its entry id in its own MIME
// type, so another widget (the waiting-room list) can take it.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QMimeData;

namespace kestova::agenda {

QString EntryMimeType();
std::unique_ptr<QMimeData> EntryMimeData(std::int32_t entryId);
// The entry id a drag carries; nullopt when it carries no entry.
std::optional<std::int32_t> EntryIdOfMime(const QMimeData* mime);

} // namespace kestova::agenda
