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

  // The font at a size in pixels (1..2048), or nullptr when it cannot be read.
  TTF_Font* font(bool bold, int pixelSize);
  // The pixel size at which capital letters and digits are `capPixels` tall.
  int sizeForCapHeight(bool bold, float capPixels);
  // Height of a capital letter at that size, in pixels.
  float capHeight(bool bold, int pixelSize);

 private:
  std::string file(bool bold) const;
  float capRatio(bool bold);

  bool ready_ = false;
  std::map<std::pair<bool, int>, TTF_Font*> open_;
  float capRatio_[2] = {0.0f, 0.0f};
};

}  // namespace rs::render
