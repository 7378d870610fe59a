#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs::game::modes {

// A calendar date: the daily level's name and its records' entry.
struct Day {
  int32_t year = 2026;
  int32_t month = 1;
  int32_t day = 1;

  auto operator<=>(const Day&) const = default;
  // "YYYY-MM-DD", the form the command line and the records use.
  std::string text() const;
  // What the HUD shows for the level's number: "MM-DD".
  std::string caption() const;
};

// Reads "YYYY-MM-DD" (years 0001 to 9999, a date the calendar has); nothing, with `why`
// saying what is wrong, otherwise.
std::optional<Day> parseDay(std::string_view text, std::string& why);

// The machine's calendar date today, in its own time zone.
Day today();

// An endless run's seed as the command line gives it: a whole number from 0 to kMaxSeed, in
// decimal digits only.
inline constexpr uint64_t kMaxSeed = 9223372036854775807ULL;  // the largest a record keeps
std::optional<uint64_t> parseSeed(std::string_view text, std::string& why);

}  // namespace rs::game::modes
