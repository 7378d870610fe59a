#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "render/letter_picture.h"

namespace rs::render {

// What the font library answered about the letters of one start, kept in a
// file of ours so that the next start can draw its first picture without
// loading the library (and FreeType, HarfBuzz and GLib behind it).

struct FaceMetrics {
  int32_t ascent = 0;
  int32_t lineSkip = 0;
  int32_t height = 0;
};

struct LetterMetrics {
  int32_t minX = 0;
  int32_t maxX = 0;
  int32_t minY = 0;
  int32_t maxY = 0;
  int32_t advance = 0;
};

using FaceKey = std::pair<bool, int32_t>;                       // bold, pixel size
using LetterKey = std::tuple<bool, int32_t, uint32_t>;          // and the code point
using PairKey = std::tuple<bool, int32_t, uint32_t, uint32_t>;  // and the next one

// An answer the library could not give (a letter the font lacks) is kept
// too, as an absent value, so that asking again costs no library either.
struct LetterSet {
  std::map<FaceKey, FaceMetrics> faces;
  std::array<float, 2> capRatios{0.0f, 0.0f};  // regular, bold; 0 when not known
  std::map<LetterKey, std::optional<LetterMetrics>> letters;
  std::map<PairKey, int32_t> kerning;
  std::map<LetterKey, std::optional<LetterPicture>> pictures;

  bool empty() const {
    return faces.empty() && letters.empty() && kerning.empty() && pictures.empty() &&
           capRatios[0] == 0.0f && capRatios[1] == 0.0f;
  }
};

struct LetterCacheRead {
  enum class Result { missing, stale, damaged, read } result = Result::missing;
  LetterSet letters;
  std::string why;  // what was wrong with a damaged file
};

// Reads the cache file; it holds letters only if it was written under the
// same `key` (the fonts, the library and the game it was made with) and is
// whole (its checksum agrees).
LetterCacheRead readLetterCache(const std::filesystem::path& file, const std::string& key);

// Writes the cache whole or not at all (a new file moved over the old one).
// Empty on success, else what went wrong.
std::string writeLetterCache(const std::filesystem::path& file, const std::string& key,
                             const LetterSet& letters);

}  // namespace rs::render
