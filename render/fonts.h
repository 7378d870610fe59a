#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/letter_cache.h"

namespace rs::render {

struct TtfLibrary;

// DejaVu Sans, regular and bold, at the pixel sizes asked for. What the first
// picture asks of the font is kept in the user's cache folder (the letter
// cache): a start whose letters are all there draws them without opening
// SDL_ttf, which is opened on the first letter that is not.
class Fonts {
 public:
  // The letter cache in the user's cache folder.
  Fonts();
  // The letter cache in `cacheFile`, or none.
  explicit Fonts(std::optional<std::filesystem::path> cacheFile);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  struct Metrics {
    int ascent = 0;
    int lineSkip = 0;
    int height = 0;
    bool readable = false;  // false: the font cannot be read, texts are not drawn
  };
  // Sizes in pixels are clamped to 1..2048.
  Metrics metrics(bool bold, int pixelSize);
  // The pixel size at which capital letters and digits are `capPixels` tall.
  int sizeForCapHeight(bool bold, float capPixels);
  // Height of a capital letter at that size, in pixels.
  float capHeight(bool bold, int pixelSize);

  // A letter's box and advance; nullptr when the font cannot give them.
  const LetterMetrics* letter(bool bold, int pixelSize, uint32_t ch);
  int32_t kerning(bool bold, int pixelSize, uint32_t first, uint32_t second);
  // The letter drawn white on clear; nullptr when it cannot be drawn. Good
  // until the next call.
  const LetterPicture* picture(bool bold, int pixelSize, uint32_t ch);

  // The letters of a face whose pictures the cache holds and no page has
  // taken yet, in the order of their code points.
  std::vector<uint32_t> waitingLetters(bool bold, int pixelSize) const;
  // The font itself, set to a size, for texts the library draws whole;
  // nullptr when it cannot be read. One font serves every size of a weight:
  // the pointer stays the same and holds the size of the last call. Opens
  // SDL_ttf; its functions are then in `ttf()`.
  TTF_Font* font(bool bold, int pixelSize);
  const TtfLibrary* ttf() const { return ttf_; }

  // A picture has been drawn. The letters of the first few are what the
  // cache keeps; it is written, if the library had to be asked, once they
  // have been drawn.
  void frameEnded();
  // Whether SDL_ttf was needed (the cache did not hold every letter asked).
  bool libraryOpened() const { return ttfTried_; }

  // The key a cache file must carry to be used: the font files, the library
  // files that draw them and the game's version, as they are now.
  static std::string cacheKey();

 private:
  std::string file(bool bold) const;
  float capRatio(bool bold);
  bool openLibrary();
  void finishRecording();

  bool ttfTried_ = false;
  const TtfLibrary* ttf_ = nullptr;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false;
  };
  Face faces_[2];  // regular and bold
  std::map<std::pair<bool, int>, Metrics> metrics_;
  float capRatio_[2] = {0.0f, 0.0f};

  std::optional<std::filesystem::path> cacheFile_;
  std::string cacheKey_;
  LetterSet stored_;  // what the cache file held
  // While the first pictures are drawn, every answer they used, to be
  // written if any of them had to come from the library.
  bool recording_ = false;
  bool missed_ = false;
  int frames_ = 0;
  LetterSet seen_;
  // A picture asked for outside the recording.
  std::optional<LetterPicture> scratch_;
  std::optional<LetterMetrics> scratchLetter_;
};

}  // namespace rs::render
