/*
 * Keeps daily and endless results as integer records in the prefs and words them for the menu.
 * Each day has an entry named by its date text, while endless play has a single one. Readers turn
 * missing or out-of-range fields into defaults. Writers build the whole record from the struct
 * they get, so a caller changing one value reads first and writes everything back.
 */
#include "game/modes/mode_records.h"

#include <algorithm>
#include <limits>

#include "game/vocabulary/stored_keys.h"
#include "game/vocabulary/text_format.h"

namespace rs::game::modes {

namespace {

using Record = engine::KeyValueStore::Record;

// A field as the game can use it: a value a damaged or hand-edited save holds out of range
// reads as missing rather than wrapping round.
std::optional<int32_t> field(const Record& r, const char* name, int64_t lo, int64_t hi) {
  const auto it = r.find(name);
  // The bounds passed in must fit int32_t, because the cast below relies on this check.
  if (it == r.end() || it->second < lo || it->second > hi) return std::nullopt;
  return static_cast<int32_t>(it->second);
}

constexpr int64_t kMost = std::numeric_limits<int32_t>::max();

}  // namespace

DailyResult readDaily(const engine::Prefs& prefs, const Day& day) {
  const Record r = prefs.record(record::kDaily, day.text());
  DailyResult out;
  out.tries = field(r, record::kTries, 0, kMost).value_or(0);
  out.wins = field(r, record::kWins, 0, kMost).value_or(0);
  out.bestTime = field(r, record::kBestTime, 0, kMost);
  // A count above 3 reads as 0; it is not clamped to 3.
  out.stars = field(r, record::kStars, 0, 3).value_or(0);
  return out;
}

void writeDaily(engine::Prefs& prefs, const Day& day, const DailyResult& result) {
  Record r{{record::kTries, result.tries}, {record::kWins, result.wins}};
  // Left out until there is a win, so that reading back gives no time instead of a time of 0.
  if (result.bestTime) r[record::kBestTime] = *result.bestTime;
  if (result.stars > 0) r[record::kStars] = result.stars;
  prefs.setRecord(record::kDaily, day.text(), std::move(r));
}

std::vector<Day> recordedDays(const engine::Prefs& prefs) {
  std::vector<Day> days;
  for (const std::string& entry : prefs.entries(record::kDaily)) {
    std::string why;
    // An entry that is no date (a hand-edited save) is left where it is and not listed.
    if (const std::optional<Day> day = parseDay(entry, why)) days.push_back(*day);
  }
  // Sorting through reverse iterators puts the latest day first; days compare by year, then month,
  // then day.
  std::sort(days.rbegin(), days.rend());
  return days;
}

EndlessBest readEndless(const engine::Prefs& prefs) {
  const Record r = prefs.record(record::kEndless, record::kBest);
  EndlessBest out;
  out.levels = field(r, record::kLevels, 0, kMost).value_or(0);
  out.runs = field(r, record::kRuns, 0, kMost).value_or(0);
  const auto seed = r.find(record::kSeed);
  // Read without field(), which would cut it to 32 bits. A negative value would become a huge
  // unsigned one, so the seed stays 0 instead.
  if (seed != r.end() && seed->second >= 0) out.seed = static_cast<uint64_t>(seed->second);
  return out;
}

void writeEndless(engine::Prefs& prefs, const EndlessBest& best) {
  // The seed is capped at kMaxSeed, the largest signed 64-bit value, so the cast cannot turn it
  // negative.
  prefs.setRecord(record::kEndless, record::kBest,
                  {{record::kLevels, best.levels},
                   {record::kSeed, static_cast<int64_t>(std::min(best.seed, kMaxSeed))},
                   {record::kRuns, best.runs}});
}

std::string describeDaily(const DailyResult& result) {
  if (result.tries == 0 && result.wins == 0) return "not played yet";
  // The best time decides whether the day counts as won, not the number of wins.
  if (!result.bestTime) {
    return result.tries == 1 ? "not won, 1 try"
                             : "not won, " + std::to_string(result.tries) + " tries";
  }
  const std::string stars = result.stars == 1 ? "1 star" : std::to_string(result.stars) + " stars";
  // Hundredths become seconds: 1234 with two stars reads "2 stars, 12.34 s".
  return stars + ", " + formatFixed(static_cast<float>(*result.bestTime) / 100.0f, 2) + " s";
}

std::string describePastDay(const DailyResult& result) {
  if (!result.bestTime) return "not won";
  return result.stars == 1 ? "1 star" : std::to_string(result.stars) + " stars";
}

std::string describeEndless(const EndlessBest& best) {
  if (best.runs == 0 && best.levels == 0) return "no run yet";
  return "best: " + std::to_string(best.levels) + (best.levels == 1 ? " level" : " levels");
}

}  // namespace rs::game::modes
