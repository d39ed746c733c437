/*
 * Lays out intervals given in start order in a single pass: each takes the leftmost column whose
 * last occupant has ended, and each chain of overlapping intervals forms a cluster. `columnFreeAt`
 * holds, for each column of the open cluster, the instant it becomes free. A cluster closes when
 * an interval starts at or after the latest end seen so far; every slot of that cluster then gets
 * its final column count.
 */
#include "agenda/OverlapLayout.h"

#include <algorithm>

namespace kestova::agenda {

namespace {

std::int64_t occupiedUntil(const OverlapInterval& interval) {
    // An interval with no duration, or one ending before it starts, still occupies one unit: start
    // 10 and finish 10 give 11. A later interval starting at 10 therefore takes another column.
    return std::max(interval.finish, interval.start + 1);
}

// Gives every interval of [first, last) its column count once the cluster is closed.
void closeCluster(std::vector<OverlapSlot>& slots, std::size_t first, std::size_t last,
                  int columnCount) {
    for (std::size_t i = first; i < last; ++i) {
        slots[i].columnCount = columnCount;
    }
}

} // namespace

std::vector<OverlapSlot> LayoutOverlaps(std::span<const OverlapInterval> intervals) {
    std::vector<OverlapSlot> slots(intervals.size());
    std::vector<std::int64_t> columnFreeAt; // per column of the open cluster
    std::size_t clusterFirst = 0;
    std::int64_t clusterEnd = 0;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const OverlapInterval& interval = intervals[i];
        // The `i > clusterFirst` test keeps the first interval from closing an empty cluster
        // against the initial end of 0. Example: [0,10) then [10,20): 10 >= 10 closes the first
        // cluster with one column.
        if (i > clusterFirst && interval.start >= clusterEnd) {
            closeCluster(slots, clusterFirst, i, static_cast<int>(columnFreeAt.size()));
            columnFreeAt.clear();
            clusterFirst = i;
        }
        // A column is free when its occupant ends at or before this start, so an end equal to the
        // start does not overlap.
        const auto freeColumn = std::find_if(columnFreeAt.begin(), columnFreeAt.end(),
                                             [&](std::int64_t at) { return at <= interval.start; });
        slots[i].column = static_cast<int>(freeColumn - columnFreeAt.begin());
        if (freeColumn == columnFreeAt.end()) {
            columnFreeAt.push_back(occupiedUntil(interval));
        } else {
            *freeColumn = occupiedUntil(interval);
        }
        // The first interval of a cluster replaces the end rather than taking the max. This keeps
        // the previous cluster's end, or the initial 0 when times are negative, out of the new
        // cluster.
        clusterEnd = i == clusterFirst ? occupiedUntil(interval)
                                       : std::max(clusterEnd, occupiedUntil(interval));
    }
    // Closes the cluster still open after the loop. With no intervals the range is empty and
    // nothing is written.
    closeCluster(slots, clusterFirst, intervals.size(), static_cast<int>(columnFreeAt.size()));
    return slots;
}

} // namespace kestova::agenda
