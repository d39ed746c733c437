#pragma once
// Fills a benchmark database with N appointments of realistic shape: one to three
// calendars each, patient names, treatments and notes, spread over two years.

#include "data/FbSession.h"

namespace kestova::bench {

// Makes the database hold exactly `appointments` appointments (refilling when it
// holds another number) and returns how many it holds.
long long ensureAppointments(const data::ConnectParams& params, long long appointments);

} // namespace kestova::bench
