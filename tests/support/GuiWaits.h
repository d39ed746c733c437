#pragma once
// How long a widget test waits for an event before it fails. Generous: on a loaded
// build machine a posted event or a timer can take seconds to come round.

namespace kestova::test {

constexpr int EventTimeout = 10'000; // ms

} // namespace kestova::test
