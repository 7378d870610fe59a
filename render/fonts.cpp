#include "render/fonts.h"

#include <algorithm>
#include <cmath>

#include "render/warnings.h"

namespace rs::render {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Metrics are kept for this many sizes (a window being resized makes more).
constexpr size_t kMaxSizes = 256;
constexpr int kMeasureSize = 200;
// DejaVu Sans's capital height over its size, should the measurement fail.
constexpr float kFallbackCapRatio = 0.729f;

}  // namespace

Fonts::Fonts() {
  ready_ = TTF_Init() == 0;
  if (!ready_) warnOnce("ttf-init", std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

Fonts::~Fonts() {
  for (Face& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
  }
  if (ready_) TTF_Quit();
}

std::string Fonts::file(bool bold) const {
  return bold ? kBold : kRegular;
}

TTF_Font* Fonts::font(bool bold, int pixelSize) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 2048);
  // One font a weight, opened once and set to each size asked for: opening
  // DejaVu costs a good part of a millisecond, and a screen asks for many sizes.
  Face& face = faces_[bold ? 1 : 0];
  if (!face.font && !face.failed) {
    face.font = TTF_OpenFont(file(bold).c_str(), pixelSize);
    if (!face.font) {
      face.failed = true;
      warnOnce("font-" + file(bold), "cannot open the font " + file(bold) + ": " + TTF_GetError() +
                                         "; texts are not drawn");
      return nullptr;
    }
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.size = pixelSize;
  }
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
    face.size = pixelSize;
  }
  return face.font;
}

Fonts::Metrics Fonts::metrics(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 2048);
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  Metrics m;
  if (TTF_Font* f = font(bold, pixelSize)) {
    m = {TTF_FontAscent(f), TTF_FontLineSkip(f), TTF_FontHeight(f)};
  }
  if (metrics_.size() >= kMaxSizes) metrics_.clear();
  metrics_[key] = m;
  return m;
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
