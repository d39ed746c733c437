// Entries running at the same time share a column side by side: one column count per
// cluster of overlapping entries, each entry in the leftmost column free at its start.

#include "agenda/OverlapLayout.h"

#include <gtest/gtest.h>

using kestova::agenda::LayoutOverlaps;
using kestova::agenda::OverlapInterval;
using kestova::agenda::OverlapSlot;

namespace {

struct Case {
    const char* name;
    std::vector<OverlapInterval> intervals;    // sorted by start
    std::vector<std::pair<int, int>> expected; // column, column count
};

// Flattens slots to pairs so EXPECT_EQ can compare and print them.
std::vector<std::pair<int, int>> slotsOf(const std::vector<OverlapSlot>& slots) {
    std::vector<std::pair<int, int>> pairs;
    for (const OverlapSlot& slot : slots) {
        pairs.emplace_back(slot.column, slot.columnCount);
    }
    return pairs;
}

TEST(OverlapLayoutTest, ColumnsPerCluster) {
    // The cases treat intervals as half-open, so entries touching end to start stay in separate
    // clusters. A zero-length entry overlaps one that contains it or starts at its instant, but
    // not one ending there. A freed column is reused: in the chain, {20,40} takes column 0 once
    // {0,20} has ended, and the count stays 2 because at most two run at once. One long entry
    // keeps later entries in its cluster, so all four share a count of 3.
    const std::vector<Case> cases{
        {"nothing", {}, {}},
        {"one", {{0, 30}}, {{0, 1}}},
        {"apart", {{0, 10}, {30, 40}}, {{0, 1}, {0, 1}}},
        {"touching end to start", {{0, 10}, {10, 20}, {20, 30}}, {{0, 1}, {0, 1}, {0, 1}}},
        {"two overlapping", {{0, 30}, {10, 40}}, {{0, 2}, {1, 2}}},
        {"chain reuses the freed column", {{0, 20}, {10, 30}, {20, 40}}, {{0, 2}, {1, 2}, {0, 2}}},
        {"three at once", {{0, 30}, {10, 40}, {20, 50}}, {{0, 3}, {1, 3}, {2, 3}}},
        {"nested", {{0, 60}, {10, 20}, {30, 40}}, {{0, 2}, {1, 2}, {1, 2}}},
        {"identical starts", {{0, 30}, {0, 30}, {0, 30}}, {{0, 3}, {1, 3}, {2, 3}}},
        {"two clusters", {{0, 30}, {10, 20}, {40, 50}, {45, 55}}, {{0, 2}, {1, 2}, {0, 2}, {1, 2}}},
        {"cluster closes, next starts at column 0",
         {{0, 30}, {0, 30}, {30, 40}},
         {{0, 2}, {1, 2}, {0, 1}}},
        {"a long one keeps the cluster open",
         {{0, 100}, {10, 20}, {50, 60}, {55, 70}},
         {{0, 3}, {1, 3}, {1, 3}, {2, 3}}},
        {"zero-length inside another", {{0, 30}, {10, 10}}, {{0, 2}, {1, 2}}},
        {"zero-length at the same instant", {{10, 10}, {10, 10}}, {{0, 2}, {1, 2}}},
        {"zero-length where another ends", {{0, 10}, {10, 10}}, {{0, 1}, {0, 1}}},
        {"zero-length before one starting there", {{10, 10}, {10, 20}}, {{0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotsOf(LayoutOverlaps(c.intervals)), c.expected) << c.name;
    }
}

TEST(OverlapLayoutTest, NoTwoOverlappingEntriesShareAColumn) {
    // A dense day: every 5 minutes an entry of 5 to 60 minutes.
    std::vector<OverlapInterval> intervals;
    for (int i = 0; i < 200; ++i) {
        // Starts are 5 minutes apart and lengths run 5 + (i × 37) % 56, so from 5 to 60 minutes.
        // For example, i = 1 gives {5, 47}.
        intervals.push_back({i * 5, i * 5 + 5 + (i * 37) % 56});
    }
    const std::vector<OverlapSlot> slots = LayoutOverlaps(intervals);
    for (std::size_t a = 0; a < intervals.size(); ++a) {
        EXPECT_LT(slots[a].column, slots[a].columnCount);
        for (std::size_t b = a + 1;
             b < intervals.size() && intervals[b].start < intervals[a].finish; ++b) {
            EXPECT_NE(slots[a].column, slots[b].column) << a << " and " << b;
            // Overlapping entries belong to the same cluster, so they must report the same column
            // count.
            EXPECT_EQ(slots[a].columnCount, slots[b].columnCount) << a << " and " << b;
        }
    }
}

} // namespace
