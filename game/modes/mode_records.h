#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "game/modes/day.h"

namespace rs::game::modes {

// A day's results: kept per date in the records, never under a key of the save.
struct DailyResult {
  int32_t tries = 0;  // plays of the day's level started
  int32_t wins = 0;
  std::optional<int32_t> bestTime;  // the quickest win, in hundredths as the HUD counts
  int32_t stars = 0;                // the most stars of a win, 0 before the first
};

// The best endless run: the most levels cleared in one run, and its seed.
struct EndlessBest {
  int32_t levels = 0;
  uint64_t seed = 0;
  int32_t runs = 0;  // runs started
};

// Read and written through the world's prefs, so that every write is traced.
DailyResult readDaily(const engine::Prefs& prefs, const Day& day);
void writeDaily(engine::Prefs& prefs, const Day& day, const DailyResult& result);
// The days with a record, the latest first.
std::vector<Day> recordedDays(const engine::Prefs& prefs);
EndlessBest readEndless(const engine::Prefs& prefs);
void writeEndless(engine::Prefs& prefs, const EndlessBest& best);

// The menu's words for them.
std::string describeDaily(const DailyResult& result);
std::string describeEndless(const EndlessBest& best);
// Shorter, for the list of past days.
std::string describePastDay(const DailyResult& result);

}  // namespace rs::game::modes
