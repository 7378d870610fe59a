#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace rs::render {

// DejaVu Sans, regular and bold, opened at the pixel sizes asked for.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font set to a size in pixels (1..2048), or nullptr when it cannot be
  // read. One font serves every size of a weight: the pointer stays the same
  // and holds the size of the last call, so use it before asking for another.
  TTF_Font* font(bool bold, int pixelSize);
  struct Metrics {
    int ascent = 0;
    int lineSkip = 0;
    int height = 0;
  };
  Metrics metrics(bool bold, int pixelSize);
  // The pixel size at which capital letters and digits are `capPixels` tall.
  int sizeForCapHeight(bool bold, float capPixels);
  // Height of a capital letter at that size, in pixels.
  float capHeight(bool bold, int pixelSize);

 private:
  std::string file(bool bold) const;
  float capRatio(bool bold);

  bool ready_ = false;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false;
  };
  Face faces_[2];  // regular and bold
  std::map<std::pair<bool, int>, Metrics> metrics_;
  float capRatio_[2] = {0.0f, 0.0f};
};

}  // namespace rs::render
