#include "render/fonts.h"

#include <algorithm>
#include <cmath>

#include "render/warnings.h"

namespace rs::render {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Fonts stay open across frames; past this many sizes (a window being
// resized) the cache starts over.
constexpr size_t kMaxOpenFonts = 48;
constexpr int kMeasureSize = 200;
// DejaVu Sans's capital height over its size, should the measurement fail.
constexpr float kFallbackCapRatio = 0.729f;

}  // namespace

Fonts::Fonts() {
  ready_ = TTF_Init() == 0;
  if (!ready_) warnOnce("ttf-init", std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

Fonts::~Fonts() {
  for (auto& [key, f] : open_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

std::string Fonts::file(bool bold) const {
  return bold ? kBold : kRegular;
}

TTF_Font* Fonts::font(bool bold, int pixelSize) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 2048);
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  if (open_.size() >= kMaxOpenFonts) {
    for (auto& [k, f] : open_) TTF_CloseFont(f);
    open_.clear();
  }
  TTF_Font* f = TTF_OpenFont(file(bold).c_str(), pixelSize);
  if (!f) {
    warnOnce("font-" + file(bold), "cannot open the font " + file(bold) + ": " + TTF_GetError() +
                                       "; texts are not drawn");
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = f;
  return f;
}

float Fonts::capRatio(bool bold) {
  float& ratio = capRatio_[bold ? 1 : 0];
  if (ratio > 0.0f) return ratio;
  ratio = kFallbackCapRatio;
  if (TTF_Font* f = font(bold, kMeasureSize)) {
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0) {
      ratio = static_cast<float>(maxy) / static_cast<float>(kMeasureSize);
    }
  }
  return ratio;
}

int Fonts::sizeForCapHeight(bool bold, float capPixels) {
  return std::clamp(static_cast<int>(std::lround(capPixels / capRatio(bold))), 1, 2048);
}

float Fonts::capHeight(bool bold, int pixelSize) {
  return capRatio(bold) * static_cast<float>(pixelSize);
}

}  // namespace rs::render
