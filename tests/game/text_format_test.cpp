// The fixed-point texts of scores and countdowns: the same characters as
// printf's "%.*f" of the rounded value, whatever path makes them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "game/vocabulary/text_format.h"

namespace rs::game {
namespace {

std::string printed(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double scaled = std::round(static_cast<double>(value) * scale);
  if (scaled == 0.0) scaled = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
  return buf;
}

TEST(FormatFixed, WritesWhatPrintfWritesOfTheRoundedValue) {
  const float edges[] = {0.0f,         -0.0f,
                         0.04f,        -0.04f,
                         0.05f,        -0.05f,
                         0.5f,         -0.5f,
                         1.5f,         2.5f,
                         9.95f,        10000.0f,
                         -9999.5f,     123.456f,
                         4.5e14f,      1.0e15f,
                         -3.0e15f,     1.0e20f,
                         3.4e38f,      1e-30f,
                         -1e-30f,      std::numeric_limits<float>::infinity(),
                         std::nanf("")};
  for (const int decimals : {0, 1, 2, 3}) {
    for (const float v : edges) {
      EXPECT_EQ(formatFixed(v, decimals), printed(v, decimals)) << v << " to " << decimals;
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> score(-20000.0f, 20000.0f);
  for (int i = 0; i < 20000; ++i) {
    const float v = score(random);
    const int decimals = i % 3;
    ASSERT_EQ(formatFixed(v, decimals), printed(v, decimals)) << v << " to " << decimals;
  }
}

// What a number text writes after its prefix, in its kept room, for any
// float at all: every bit pattern is as likely, so huge values, tiny ones,
// infinities and NaNs of either sign come up as often as scores.
TEST(FormatFixed, AppendedAfterAPrefixAsFormatFixedWritesIt) {
  const float halves[] = {0.05f, 0.15f, 0.25f, 0.45f, 0.95f, 2.5f, 1.005f, 99.95f, 9999.5f, 0.5f};
  for (const int decimals : {0, 1, 2}) {
    const double scale = std::pow(10.0, decimals);
    for (const float h : halves) {
      for (const float v : {h, -h, std::nextafter(h, 0.0f), std::nextafter(h, 1e9f)}) {
        std::string out = "Score = ";
        appendFixed(out, roundedFixed(v, scale), decimals, scale);
        EXPECT_EQ(out, "Score = " + printed(v, decimals)) << v << " to " << decimals;
      }
    }
  }
  std::mt19937 random(11);
  std::string out = "Time Left = ";
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
    const int decimals = i % 3;
    const double scale = std::pow(10.0, decimals);
    out.resize(12);
    appendFixed(out, roundedFixed(v, scale), decimals, scale);
    ASSERT_EQ(out, "Time Left = " + printed(v, decimals)) << v << " to " << decimals;
    ASSERT_EQ(formatFixed(v, decimals), printed(v, decimals)) << v << " to " << decimals;
  }
}

}  // namespace
}  // namespace rs::game
