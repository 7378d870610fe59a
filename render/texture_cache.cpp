/*
 * Keeps SDL textures for texts and images so that each is made on first use and then looked up.
 * Both caches own what they hand out, so callers must not destroy it. Texts age by a frame count
 * that endFrame() advances, while images stay until their cache is destroyed. A failed text is
 * tried again on the next call, but a failed image is remembered as null.
 */
#include "render/texture_cache.h"

#include "render/fonts.h"
#include "render/media_libraries.h"
#include "render/warnings.h"

namespace rs::render {

namespace {

constexpr int64_t kKeepFrames = 120;

// Allows one name of ASCII letters, digits, '_', '-' and '.', so a path separator, a leading dot
// or ".." is refused.
bool plainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos;
}

}  // namespace

TextTextures::~TextTextures() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.t.texture);
}

TextTexture TextTextures::get(const std::string& text, bool bold, int pixelSize, int align) {
  if (text.empty()) return {};
  const Key key{text, bold, pixelSize, align};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.t;
  }
  TTF_Font* font = fonts_.font(bold, pixelSize);
  if (!font) return {};
  const TtfLibrary& ttf = *fonts_.ttf();
  // The alignment is stored in the font, which other texts may share, so it is set before each
  // render.
  ttf.TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                    : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 breaks lines only at the newlines in the text.
  SDL_Surface* surface = text.find('\n') == std::string::npos
                             ? ttf.TTF_RenderUTF8_Blended(font, text.c_str(), white)
                             : ttf.TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  if (!surface) return {};
  TextTexture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.width = surface->w;
  t.height = surface->h;
  SDL_FreeSurface(surface);
  if (!t.texture) return {};
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  ++renders_;
  entries_[key] = {t, frame_};
  return t;
}

void TextTextures::endFrame() {
  ++frame_;
  std::erase_if(entries_, [&](auto& kv) {
    // A text last used in frame 10 survives until the count reaches 131, when the difference is
    // 121.
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(kv.second.t.texture);
    return true;
  });
}

ImageTextures::~ImageTextures() {
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
}

SDL_Texture* ImageTextures::get(const std::string& name, const std::string& who) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (!plainFileName(name)) {
    warnOnce("image-name-" + name,
             who + ": image \"" + name + "\" is not a plain file name under images/");
  } else if (std::string whyNot; !imageLibrary(&whyNot)) {
    // Keyed by the library and not the image, so one warning stands for all images.
    warnOnce("image-library", whyNot + "; drawing without images");
  } else {
    // "star" becomes "star.png", but "v1.2" counts as having an extension and is left alone.
    const std::filesystem::path file =
        folder_ / (std::filesystem::path(name).has_extension() ? name : name + ".png");
    SDL_Surface* surface = imageLibrary()->IMG_Load(file.string().c_str());
    if (!surface) {
      warnOnce("image-" + file.string(),
               who + ": cannot load image " + file.string() + ": " + IMG_GetError());
    } else {
      texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Null is stored too, so a bad image is not read from disk again every frame.
  textures_[name] = texture;
  return texture;
}

}  // namespace rs::render
