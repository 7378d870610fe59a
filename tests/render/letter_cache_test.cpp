// The letter cache: a start whose letters are kept draws them without the
// font library, to the pixel as the library would; a cache that is missing,
// damaged, cut short, made for other fonts or another version, or cannot be
// written costs at most one message and draws the same letters.
#include "render/letter_cache.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "render/fonts.h"
#include "render/glyph_atlas.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

size_t linesMentioning(const std::string& text, const std::string& what) {
  size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(what) != std::string::npos;
  return count;
}

// A set with every kind of entry, pictures kept each of the three ways.
LetterSet sampleSet() {
  LetterSet s;
  s.faces[{false, 18}] = {17, 21, 22};
  s.faces[{true, 2048}] = {1900, 2386, 2386};
  s.capRatios = {0.729f, 0.7285f};
  s.letters[{false, 18, 'A'}] = LetterMetrics{0, 12, 0, 13, 12};
  s.letters[{true, 18, 0x1F600}] = std::nullopt;
  s.kerning[{false, 18, 'A', 'V'}] = -1;
  s.pictures[{false, 18, 'A'}] =
      LetterPicture::fromArgb(2, 2, {0x00FFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu});
  s.pictures[{false, 18, 'B'}] = LetterPicture::fromArgb(3, 1, {0u, 0x10FFFFFFu, 0u});
  s.pictures[{true, 18, 'C'}] = LetterPicture::fromArgb(1, 2, {0x12345678u, 0u});
  s.pictures[{true, 18, ' '}] = LetterPicture::fromArgb(0, 0, {});
  s.pictures[{true, 18, 0xFFFF}] = std::nullopt;
  return s;
}

bool sameSet(const LetterSet& a, const LetterSet& b) {
  auto samePictures = [](const auto& x, const auto& y) {
    if (x.size() != y.size()) return false;
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
      if (i->first != j->first || i->second.has_value() != j->second.has_value()) return false;
      if (i->second &&
          (i->second->width != j->second->width || i->second->height != j->second->height ||
           i->second->argb() != j->second->argb())) {
        return false;
      }
    }
    return true;
  };
  auto sameLetters = [](const auto& x, const auto& y) {
    if (x.size() != y.size()) return false;
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
      if (i->first != j->first || i->second.has_value() != j->second.has_value()) return false;
      if (i->second && (i->second->minX != j->second->minX || i->second->maxX != j->second->maxX ||
                        i->second->minY != j->second->minY || i->second->maxY != j->second->maxY ||
                        i->second->advance != j->second->advance)) {
        return false;
      }
    }
    return true;
  };
  if (a.faces.size() != b.faces.size() || a.capRatios != b.capRatios || a.kerning != b.kerning)
    return false;
  for (auto i = a.faces.begin(), j = b.faces.begin(); i != a.faces.end(); ++i, ++j) {
    if (i->first != j->first || i->second.ascent != j->second.ascent ||
        i->second.lineSkip != j->second.lineSkip || i->second.height != j->second.height) {
      return false;
    }
  }
  return sameLetters(a.letters, b.letters) && samePictures(a.pictures, b.pictures);
}

TEST(LetterCacheFile, KeepsEveryAnswerAsItWas) {
  const fs::path file = testing::scratch("letters") / "letters.bin";
  const LetterSet s = sampleSet();
  ASSERT_EQ(writeLetterCache(file, "key", s), "");
  const LetterCacheRead read = readLetterCache(file, "key");
  ASSERT_EQ(read.result, LetterCacheRead::Result::read) << read.why;
  EXPECT_TRUE(sameSet(read.letters, s));
  // Nothing is left beside it from the write.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(LetterCacheFile, AFaultyFileHoldsNoLetters) {
  const fs::path folder = testing::scratch("faults");
  const fs::path good = folder / "good.bin";
  ASSERT_EQ(writeLetterCache(good, "key", sampleSet()), "");
  const std::string bytes = readBytes(good);
  using R = LetterCacheRead::Result;
  struct Case {
    std::string name;
    std::string bytes;
    std::string key;
    R expected;
  };
  std::vector<Case> cases = {
      {"empty", "", "key", R::damaged},
      {"not a cache", "GIF89a and then some bytes that are no letters", "key", R::damaged},
      {"another key", bytes, "other fonts", R::stale},
      {"larger than any cache", bytes + std::string(17u << 20, '\0'), "key", R::damaged},
  };
  // Cut short anywhere: in the magic, the key, the lists or the checksum.
  for (size_t cut :
       {size_t{4}, size_t{13}, size_t{30}, bytes.size() / 2, bytes.size() - 9, bytes.size() - 1}) {
    cases.push_back({"cut at " + std::to_string(cut), bytes.substr(0, cut), "key", R::damaged});
  }
  for (size_t at : {size_t{9}, size_t{20}, bytes.size() / 2, bytes.size() - 3}) {
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
    cases.push_back({"byte " + std::to_string(at) + " changed", flipped, "key", R::damaged});
  }
  for (const Case& c : cases) {
    const fs::path file = folder / "case.bin";
    writeBytes(file, c.bytes);
    const LetterCacheRead read = readLetterCache(file, c.key);
    EXPECT_EQ(read.result, c.expected) << c.name;
    EXPECT_TRUE(read.letters.empty()) << c.name;
    if (c.expected == R::damaged) {
      EXPECT_FALSE(read.why.empty()) << c.name;
    }
  }
  EXPECT_EQ(readLetterCache(folder / "none.bin", "key").result, R::missing);
}

// Texts in both weights, at sizes the menu uses, with kerned pairs.
std::vector<uint32_t> drawTexts(Fonts& fonts, int larger = 0) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 160, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<uint32_t> pixels;
  if (!renderer) return pixels;
  SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
  SDL_RenderClear(renderer);
  {
    GlyphAtlas atlas(renderer, fonts);
    atlas.draw("ringshot", true, fonts.sizeForCapHeight(true, 30.0f) + larger, 4, 4, -1,
               {240, 240, 245, 255});
    atlas.draw("AVATAR 100\nWave To", false, 18 + larger, 10, 70, 0, {200, 180, 40, 230});
    fonts.frameEnded();
  }
  SDL_RenderPresent(renderer);
  pixels.assign(static_cast<const uint32_t*>(surface->pixels),
                static_cast<const uint32_t*>(surface->pixels) + 320 * 160);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return pixels;
}

struct Start {
  std::vector<uint32_t> pixels;
  bool libraryOpened = false;
  std::string err;
};

Start start(const std::optional<fs::path>& cache, int larger = 0) {
  Start s;
  ::testing::internal::CaptureStderr();
  {
    Fonts fonts(cache);
    s.pixels = drawTexts(fonts, larger);
    s.libraryOpened = fonts.libraryOpened();
  }
  s.err = ::testing::internal::GetCapturedStderr();
  return s;
}

class LetterCacheStart : public ::testing::Test {
 protected:
  void SetUp() override {
    reference_ = start(std::nullopt);
    ASSERT_FALSE(reference_.pixels.empty());
    ASSERT_TRUE(reference_.libraryOpened);
  }
  // A start on a cache whose file holds `bytes`: it draws what the library
  // draws, says at most one thing, and leaves a cache the next start uses.
  void expectMadeAnew(const std::string& name, const std::string& bytes) {
    const fs::path file = testing::scratch("anew") / "letters.bin";
    fs::create_directories(file.parent_path());
    writeBytes(file, bytes);
    const Start s = start(file);
    EXPECT_TRUE(s.pixels == reference_.pixels) << name;
    EXPECT_TRUE(s.libraryOpened) << name;
    EXPECT_LE(linesMentioning(s.err, "ringshot:"), 1u) << name << ": " << s.err;
    EXPECT_EQ(readLetterCache(file, Fonts::cacheKey()).result, LetterCacheRead::Result::read)
        << name;
    const Start next = start(file);
    EXPECT_TRUE(next.pixels == reference_.pixels) << name;
    EXPECT_FALSE(next.libraryOpened) << name;
  }
  Start reference_;
};

TEST_F(LetterCacheStart, TheSecondStartDrawsTheSameWithoutTheLibrary) {
  const fs::path file = testing::scratch("first") / "cache" / "letters.bin";
  const Start first = start(file);  // no folder yet, no file
  EXPECT_TRUE(first.pixels == reference_.pixels);
  EXPECT_TRUE(first.libraryOpened);
  EXPECT_EQ(first.err, "");
  ASSERT_TRUE(fs::exists(file));
  const Start second = start(file);
  EXPECT_TRUE(second.pixels == reference_.pixels);
  EXPECT_FALSE(second.libraryOpened);
  EXPECT_EQ(second.err, "");
  // A start that read every letter from the cache leaves it as it was.
  const std::string kept = readBytes(file);
  start(file);
  EXPECT_EQ(readBytes(file), kept);
}

TEST_F(LetterCacheStart, AFaultyCacheIsMadeAnew) {
  const fs::path file = testing::scratch("good") / "letters.bin";
  start(file);
  const std::string bytes = readBytes(file);
  ASSERT_GT(bytes.size(), 100u);
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x01);
  expectMadeAnew("damaged", flipped);
  expectMadeAnew("truncated", bytes.substr(0, bytes.size() / 3));
  expectMadeAnew("not a cache", std::string(4096, '\0'));
  // Made for another version of the game, or for other font files.
  LetterCacheRead read = readLetterCache(file, Fonts::cacheKey());
  ASSERT_EQ(read.result, LetterCacheRead::Result::read);
  const fs::path other = testing::scratch("other") / "letters.bin";
  for (const auto& [name, key] :
       {std::pair<std::string, std::string>{"other version", "ringshot 0.0.1; ..."},
        {"other font", Fonts::cacheKey() + " (DejaVuSans.ttf of another size)"}}) {
    ASSERT_EQ(writeLetterCache(other, key, read.letters), "");
    expectMadeAnew(name, readBytes(other));
  }
}

TEST_F(LetterCacheStart, ALetterNotKeptOpensTheLibraryForItAlone) {
  const fs::path file = testing::scratch("partial") / "letters.bin";
  start(file);
  LetterCacheRead read = readLetterCache(file, Fonts::cacheKey());
  ASSERT_EQ(read.result, LetterCacheRead::Result::read);
  ASSERT_EQ(read.letters.pictures.erase({false, 18, 'W'}), 1u);
  ASSERT_EQ(writeLetterCache(file, Fonts::cacheKey(), read.letters), "");
  const Start s = start(file);
  EXPECT_TRUE(s.pixels == reference_.pixels);
  EXPECT_TRUE(s.libraryOpened);
  EXPECT_FALSE(start(file).libraryOpened);
}

// A page changed while a draw of it waits holds the renderer up, so the kept
// letters of a face go on the page together at its first draw: the letters
// drawn after that add nothing to it.
TEST_F(LetterCacheStart, AFacesKeptLettersGoOnThePageTogetherAtItsFirstDraw) {
  const fs::path file = testing::scratch("together") / "letters.bin";
  start(file);
  Fonts fonts(file);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 160, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    GlyphAtlas atlas(renderer, fonts);
    const int title = fonts.sizeForCapHeight(true, 30.0f);
    atlas.draw("r", true, title, 4, 4, -1, {240, 240, 245, 255});
    EXPECT_EQ(atlas.rasterisedCount(), 8) << "r, i, n, g, s, h, o, t";
    atlas.draw("ringshot", true, title, 4, 4, -1, {240, 240, 245, 255});
    EXPECT_EQ(atlas.rasterisedCount(), 8);
    // Another face's letters wait for its own first draw.
    atlas.draw("A", false, 18, 10, 70, 0, {200, 180, 40, 230});
    EXPECT_EQ(atlas.rasterisedCount(), 8 + 11) << "A, V, T, R, 1, 0, W, a, v, e, o";
  }
  EXPECT_FALSE(fonts.libraryOpened());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The first picture's sizes depend on when the window's size reaches it: a
// start at other sizes adds its letters to the cache rather than replacing
// those of the last one.
TEST_F(LetterCacheStart, StartsAtTwoSizesAreBothKept) {
  const fs::path file = testing::scratch("sizes") / "letters.bin";
  start(file);
  EXPECT_TRUE(start(file, 3).libraryOpened);
  const Start back = start(file);
  EXPECT_FALSE(back.libraryOpened);
  EXPECT_TRUE(back.pixels == reference_.pixels);
  EXPECT_FALSE(start(file, 3).libraryOpened);
}

TEST_F(LetterCacheStart, ACacheThatCannotBeWrittenIsSaidOnceAndLettersStillDrawn) {
  // Its folder would be inside a plain file: no start can make it.
  const fs::path blocker = testing::scratch("blocker");
  writeBytes(blocker, "not a folder");
  const fs::path file = blocker / "ringshot" / "letters.bin";
  const Start first = start(file);
  EXPECT_TRUE(first.pixels == reference_.pixels);
  EXPECT_LE(linesMentioning(first.err, "ringshot:"), 1u) << first.err;
  const Start again = start(file);
  EXPECT_TRUE(again.pixels == reference_.pixels);
  EXPECT_TRUE(again.libraryOpened);
  EXPECT_LE(linesMentioning(again.err, "ringshot:"), 1u) << again.err;
}

}  // namespace
}  // namespace rs::render
