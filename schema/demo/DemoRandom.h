#pragma once
// The demo's own random numbers (splitmix64): the same sequence on every platform and
// standard library, so the same day always yields the same demo database.

#include <QList>
#include <QtGlobal>

namespace kestova::demo {

class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : state_(seed) {}

    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 .. count-1
    int below(int count) { return count <= 0 ? 0 : static_cast<int>(next() % quint64(count)); }

    // low .. high, both included
    int between(int low, int high) { return low + below(high - low + 1); }

    bool percent(int chance) { return below(100) < chance; }

    template <typename T> const T& pick(const QList<T>& items) {
        return items[below(items.size())];
    }

private:
    quint64 state_;
};

} // namespace kestova::demo
