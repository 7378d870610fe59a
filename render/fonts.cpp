#include "render/fonts.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/store/save_path.h"
#include "render/media_libraries.h"
#include "render/warnings.h"

#ifndef RS_GAME_VERSION
#define RS_GAME_VERSION "unversioned"
#endif

namespace rs::render {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Metrics are kept for this many sizes (a window being resized makes more).
constexpr size_t kMaxSizes = 256;
constexpr int kMeasureSize = 200;
// DejaVu Sans's capital height over its size, should the measurement fail.
constexpr float kFallbackCapRatio = 0.729f;
// The letters of this many first pictures are what the cache keeps: the
// menu's first picture, and what its next few add ("Preparing...").
constexpr int kRecordedFrames = 30;
// The most letter pixels the cache keeps from earlier starts beside this
// one's (the menu's first picture has some 60,000).
constexpr size_t kMaxKeptPixels = 400000;
// Changed whenever what the game asks of the library, or how it converts
// the answers, changes: an older cache is then made anew.
constexpr const char* kAsked = "light hinting, blended glyphs in ARGB8888";

int clampSize(int pixelSize) {
  return std::clamp(pixelSize, 1, 2048);
}

// A file as the cache key knows it: a new font or library package changes
// its size or its time.
std::string describe(const fs::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return file.string() + " absent";
  return file.string() + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The folder SDL2 was loaded from, where its font library and FreeType lie.
fs::path libraryFolder() {
  Dl_info info{};
  auto* init = &SDL_Init;
  void* address = nullptr;
  static_assert(sizeof init == sizeof address);
  std::memcpy(&address, &init, sizeof address);
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return fs::path(info.dli_fname).parent_path();
}

std::optional<fs::path> defaultCacheFile() {
  std::optional<fs::path> folder = engine::userFolder("XDG_CACHE_HOME", ".cache");
  if (!folder) return std::nullopt;
  return *folder / "letters.bin";
}

}  // namespace

Fonts::Fonts() : Fonts(defaultCacheFile()) {}

Fonts::Fonts(std::optional<fs::path> cacheFile) : cacheFile_(std::move(cacheFile)) {
  if (!cacheFile_) return;
  cacheKey_ = cacheKey();
  LetterCacheRead read = readLetterCache(*cacheFile_, cacheKey_);
  if (read.result == LetterCacheRead::Result::damaged) {
    warnOnce("letter-cache-damaged", "the letter cache " + cacheFile_->string() + " is damaged (" +
                                         read.why + "); making it anew");
  }
  stored_ = std::move(read.letters);
  recording_ = true;
}

Fonts::~Fonts() {
  if (recording_) finishRecording();
  for (Face& face : faces_) {
    if (face.font) ttf_->TTF_CloseFont(face.font);
  }
  if (ttf_) ttf_->TTF_Quit();
}

std::string Fonts::cacheKey() {
  const fs::path libraries = libraryFolder();
  return std::string("ringshot ") + RS_GAME_VERSION + "; " + kAsked + "; " + describe(kRegular) +
         "; " + describe(kBold) + "; " + describe(libraries / "libSDL2_ttf-2.0.so.0") + "; " +
         describe(libraries / "libfreetype.so.6");
}

std::string Fonts::file(bool bold) const {
  return bold ? kBold : kRegular;
}

bool Fonts::openLibrary() {
  if (ttfTried_) return ttf_ != nullptr;
  ttfTried_ = true;
  std::string whyNot;
  const TtfLibrary* library = ttfLibrary(&whyNot);
  if (!library) {
    warnOnce("ttf-library", whyNot + "; texts are not drawn");
    return false;
  }
  if (library->TTF_Init() != 0) {
    warnOnce("ttf-init", std::string("cannot start SDL_ttf: ") + SDL_GetError());
    return false;
  }
  ttf_ = library;
  return true;
}

TTF_Font* Fonts::font(bool bold, int pixelSize) {
  if (!openLibrary()) return nullptr;
  pixelSize = clampSize(pixelSize);
  // One font a weight, opened once and set to each size asked for: opening
  // DejaVu costs a good part of a millisecond, and a screen asks for many sizes.
  Face& face = faces_[bold ? 1 : 0];
  if (!face.font && !face.failed) {
    face.font = ttf_->TTF_OpenFont(file(bold).c_str(), pixelSize);
    if (!face.font) {
      face.failed = true;
      warnOnce("font-" + file(bold), "cannot open the font " + file(bold) + ": " + SDL_GetError() +
                                         "; texts are not drawn");
      return nullptr;
    }
    ttf_->TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.size = pixelSize;
  }
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    if (ttf_->TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
    face.size = pixelSize;
  }
  return face.font;
}

Fonts::Metrics Fonts::metrics(bool bold, int pixelSize) {
  pixelSize = clampSize(pixelSize);
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  Metrics m;
  if (auto hit = stored_.faces.find(key); hit != stored_.faces.end()) {
    m = {hit->second.ascent, hit->second.lineSkip, hit->second.height, true};
  } else if (TTF_Font* f = font(bold, pixelSize)) {
    missed_ = true;
    m = {ttf_->TTF_FontAscent(f), ttf_->TTF_FontLineSkip(f), ttf_->TTF_FontHeight(f), true};
  }
  if (recording_ && m.readable) seen_.faces[key] = {m.ascent, m.lineSkip, m.height};
  if (metrics_.size() >= kMaxSizes) metrics_.clear();
  metrics_[key] = m;
  return m;
}

float Fonts::capRatio(bool bold) {
  float& ratio = capRatio_[bold ? 1 : 0];
  if (ratio > 0.0f) return ratio;
  const float known = stored_.capRatios[bold ? 1 : 0];
  if (known > 0.0f) {
    ratio = known;
  } else {
    ratio = kFallbackCapRatio;
    if (TTF_Font* f = font(bold, kMeasureSize)) {
      missed_ = true;
      int minx = 0;
      int maxx = 0;
      int miny = 0;
      int maxy = 0;
      int advance = 0;
      if (ttf_->TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0) {
        ratio = static_cast<float>(maxy) / static_cast<float>(kMeasureSize);
      }
    }
  }
  if (recording_) seen_.capRatios[bold ? 1 : 0] = ratio;
  return ratio;
}

int Fonts::sizeForCapHeight(bool bold, float capPixels) {
  return std::clamp(static_cast<int>(std::lround(capPixels / capRatio(bold))), 1, 2048);
}

float Fonts::capHeight(bool bold, int pixelSize) {
  return capRatio(bold) * static_cast<float>(pixelSize);
}

const LetterMetrics* Fonts::letter(bool bold, int pixelSize, uint32_t ch) {
  pixelSize = clampSize(pixelSize);
  const LetterKey key{bold, pixelSize, ch};
  auto hit = stored_.letters.find(key);
  if (hit == stored_.letters.end()) {
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return nullptr;
    missed_ = true;
    std::optional<LetterMetrics> m(std::in_place);
    if (ttf_->TTF_GlyphMetrics32(f, ch, &m->minX, &m->maxX, &m->minY, &m->maxY, &m->advance) != 0) {
      m.reset();
    }
    hit = stored_.letters.emplace(key, m).first;
  }
  if (recording_) seen_.letters[key] = hit->second;
  return hit->second ? &*hit->second : nullptr;
}

int32_t Fonts::kerning(bool bold, int pixelSize, uint32_t first, uint32_t second) {
  pixelSize = clampSize(pixelSize);
  const PairKey key{bold, pixelSize, first, second};
  auto hit = stored_.kerning.find(key);
  if (hit == stored_.kerning.end()) {
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return 0;
    missed_ = true;
    hit =
        stored_.kerning.emplace(key, ttf_->TTF_GetFontKerningSizeGlyphs32(f, first, second)).first;
  }
  if (recording_) seen_.kerning[key] = hit->second;
  return hit->second;
}

const LetterPicture* Fonts::picture(bool bold, int pixelSize, uint32_t ch) {
  pixelSize = clampSize(pixelSize);
  const LetterKey key{bold, pixelSize, ch};
  // A picture is asked for once per atlas page it goes on: it moves out of
  // the stored letters to where it is used.
  std::optional<LetterPicture>* slot = recording_ ? &seen_.pictures[key] : &scratch_;
  if (auto hit = stored_.pictures.find(key); hit != stored_.pictures.end()) {
    *slot = std::move(hit->second);
    stored_.pictures.erase(hit);
    return *slot ? &**slot : nullptr;
  }
  TTF_Font* f = font(bold, pixelSize);
  if (!f) {
    if (recording_) seen_.pictures.erase(key);
    return nullptr;
  }
  missed_ = true;
  slot->reset();
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = ttf_->TTF_RenderGlyph32_Blended(f, ch, white);
  if (!rendered) return nullptr;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(
        pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w),
        static_cast<const char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
        static_cast<size_t>(surface->w) * sizeof(uint32_t));
  }
  SDL_UnlockSurface(surface);
  LetterPicture& p = slot->emplace(LetterPicture::fromArgb(surface->w, surface->h, pixels));
  SDL_FreeSurface(surface);
  return &p;
}

std::vector<uint32_t> Fonts::waitingLetters(bool bold, int pixelSize) const {
  pixelSize = clampSize(pixelSize);
  std::vector<uint32_t> letters;
  for (auto it = stored_.pictures.lower_bound(LetterKey{bold, pixelSize, 0});
       it != stored_.pictures.end() && std::get<0>(it->first) == bold &&
       std::get<1>(it->first) == pixelSize;
       ++it) {
    if (it->second) letters.push_back(std::get<2>(it->first));
  }
  return letters;
}

void Fonts::frameEnded() {
  if (recording_ && ++frames_ >= kRecordedFrames) finishRecording();
}

void Fonts::finishRecording() {
  recording_ = false;
  // A font that could not be read is said every start, never cached.
  const bool fontsRead = !faces_[0].failed && !faces_[1].failed && (!ttfTried_ || ttf_);
  if (missed_ && fontsRead && cacheFile_ && !seen_.empty()) {
    // The first picture's sizes depend on when the window's own size reaches
    // it, so a start may ask for the letters of another size than the last:
    // both are kept, unless that makes the cache larger than a few pictures'
    // worth.
    LetterSet kept = std::move(seen_);
    size_t pixels = 0;
    for (const auto& [key, picture] : kept.pictures) pixels += picture ? picture->pixelCount() : 0;
    for (const auto& [key, picture] : stored_.pictures)
      pixels += picture ? picture->pixelCount() : 0;
    if (pixels <= kMaxKeptPixels) {
      kept.faces.insert(stored_.faces.begin(), stored_.faces.end());
      kept.letters.insert(stored_.letters.begin(), stored_.letters.end());
      kept.kerning.insert(stored_.kerning.begin(), stored_.kerning.end());
      for (auto& [key, picture] : stored_.pictures) kept.pictures.emplace(key, std::move(picture));
      for (int weight = 0; weight < 2; ++weight) {
        if (kept.capRatios[weight] == 0.0f) kept.capRatios[weight] = stored_.capRatios[weight];
      }
    }
    const std::string why = writeLetterCache(*cacheFile_, cacheKey_, kept);
    if (!why.empty()) {
      warnOnce("letter-cache-write", "cannot keep the letter cache " + cacheFile_->string() + " (" +
                                         why + "); letters are drawn by SDL_ttf at each start");
    }
  }
  seen_ = {};
  stored_.pictures.clear();
}

}  // namespace rs::render
