/*
 * Turns dates and seeds given as text into checked values, and dates back into text. Both parsers
 * return nothing on failure and put a quoted reason in `why`, which they leave untouched on
 * success. parseDay checks the shape first, then year, month and day in that order, as each check
 * relies on the ones before it.
 */
#include "game/modes/day.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace rs::game::modes {

namespace {

bool leapYear(int32_t y) {
  // A century is a leap year only when 400 divides it: 2000 is one, 1900 is not.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t daysIn(int32_t year, int32_t month) {
  constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must already be 1 to 12; parseDay checks that before
  // calling.
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// The digits at [from, from + count) as a number; -1 unless they are all digits.
int32_t digits(std::string_view text, size_t from, size_t count) {
  int32_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string Day::text() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  return buffer;
}

std::string Day::caption() const {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d", static_cast<int>(month), static_cast<int>(day));
  return buffer;
}

std::optional<Day> parseDay(std::string_view text, std::string& why) {
  // The size is tested first, so neither these indexes nor the digit ranges below reach past the
  // end.
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
  const Day d{shaped ? digits(text, 0, 4) : -1, shaped ? digits(text, 5, 2) : -1,
              shaped ? digits(text, 8, 2) : -1};
  if (d.year < 0 || d.month < 0 || d.day < 0) {
    why = "\"" + std::string(text) + "\" is not a date in the form YYYY-MM-DD";
    return std::nullopt;
  }
  if (d.year < 1) {
    why = "\"" + std::string(text) + "\" has no year 0000 (years run from 0001 to 9999)";
    return std::nullopt;
  }
  if (d.month < 1 || d.month > 12) {
    why = "\"" + std::string(text) + "\" has no month " + std::to_string(d.month) +
          " (months run from 01 to 12)";
    return std::nullopt;
  }
  if (d.day < 1 || d.day > daysIn(d.year, d.month)) {
    // The first seven characters of text() are the year and month: "2025-02-30" gives "2025-02 has
    // no day 30 (it has 28)".
    why = "\"" + std::string(text) + "\": " + d.text().substr(0, 7) + " has no day " +
          std::to_string(d.day) + " (it has " + std::to_string(daysIn(d.year, d.month)) + ")";
    return std::nullopt;
  }
  return d;
}

Day today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return Day{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<uint64_t> parseSeed(std::string_view text, std::string& why) {
  const std::string shown = "\"" + std::string(text) + "\"";
  // Empty text starts as false, so it is refused rather than read as 0.
  bool allDigits = !text.empty();
  for (const char c : text) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
  if (!allDigits) {
    why = shown + " is not a seed (a whole number from 0 to " + std::to_string(kMaxSeed) + ")";
    return std::nullopt;
  }
  uint64_t value = 0;
  for (const char c : text) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so value never passes kMaxSeed: after 922337203685477580 a 7
    // still fits, while an 8 lowers the limit to 922337203685477579 and is refused.
    if (value > (kMaxSeed - digit) / 10) {
      why = shown + " is too large for a seed (at most " + std::to_string(kMaxSeed) + ")";
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace rs::game::modes
