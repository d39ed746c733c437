#pragma once
// Side-by-side columns for entries that run at the same time, as desktop calendars draw
// them: each cluster of entries that overlap one another (directly or through a chain)
// shares one column count, and every entry takes the leftmost column free at its start.

#include <cstdint>
#include <span>
#include <vector>

namespace kestova::agenda {

struct OverlapInterval {
    std::int64_t start = 0;
    std::int64_t finish = 0; // an interval without duration occupies the instant of its start
};

struct OverlapSlot {
    int column = 0;
    int columnCount = 1;
};

// `intervals` sorted by start; one slot per interval, in the same order. An interval
// ending when the next starts does not overlap it.
std::vector<OverlapSlot> LayoutOverlaps(std::span<const OverlapInterval> intervals);

} // namespace kestova::agenda
