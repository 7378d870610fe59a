/*
 * Sets up the SDL mixer, image and font libraries at run time and hands out tables of their
 * functions. Each accessor keeps a static library and a static table bound from it, so the first
 * call does the work and later calls only repeat the check in opened().
 */
#include "render/media_libraries.h"

#include "render/shared_library.h"

namespace rs::render {

namespace {

// The file names the Debian packages install (their sonames), the same for
// every 2.x release; the package of the game depends on both.
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
constexpr const char* kImageFile = "libSDL2_image-2.0.so.0";
constexpr const char* kTtfFile = "libSDL2_ttf-2.0.so.0";

// The member's name doubles as the string passed to bind(), so it must be spelled exactly as the
// library exports it.
#define RS_BIND(library, table, name) (library).bind((table).name, #name)

// Returns the address of the caller's table, so that table must be a static, not a temporary.
template <class Table>
const Table* opened(const SharedLibrary& library, const Table& table, const char* what,
                    std::string* whyNot) {
  if (library.isOpen()) return &table;
  if (whyNot) {
    *whyNot = std::string("cannot open the ") + what + " library " + library.fileName() + " (" +
              library.error() + ")";
  }
  return nullptr;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* whyNot) {
  static SharedLibrary library(kMixerFile);
  // Statics in a function are initialised in order, so library exists before this lambda binds
  // from it; being static, it needs no capture.
  static const MixerLibrary table = [] {
    MixerLibrary t;
    RS_BIND(library, t, Mix_OpenAudio);
    RS_BIND(library, t, Mix_CloseAudio);
    RS_BIND(library, t, Mix_AllocateChannels);
    RS_BIND(library, t, Mix_LoadWAV_RW);
    RS_BIND(library, t, Mix_FreeChunk);
    RS_BIND(library, t, Mix_GroupAvailable);
    RS_BIND(library, t, Mix_Volume);
    RS_BIND(library, t, Mix_PlayChannelTimed);
    RS_BIND(library, t, Mix_HaltChannel);
    RS_BIND(library, t, Mix_Pause);
    RS_BIND(library, t, Mix_Resume);
    return t;
  }();
  // This runs on every call, so each caller that passes whyNot gets the reason, not just the
  // first.
  return opened(library, table, "sound", whyNot);
}

const ImageLibrary* imageLibrary(std::string* whyNot) {
  static SharedLibrary library(kImageFile);
  static const ImageLibrary table = [] {
    ImageLibrary t;
    RS_BIND(library, t, IMG_Load);
    RS_BIND(library, t, IMG_SavePNG);
    return t;
  }();
  return opened(library, table, "image", whyNot);
}

const TtfLibrary* ttfLibrary(std::string* whyNot) {
  static SharedLibrary library(kTtfFile);
  // A function added to TtfLibrary needs a line here too, or its pointer stays nullptr.
  static const TtfLibrary table = [] {
    TtfLibrary t;
    RS_BIND(library, t, TTF_Init);
    RS_BIND(library, t, TTF_Quit);
    RS_BIND(library, t, TTF_OpenFont);
    RS_BIND(library, t, TTF_CloseFont);
    RS_BIND(library, t, TTF_SetFontHinting);
    RS_BIND(library, t, TTF_SetFontSize);
    RS_BIND(library, t, TTF_FontAscent);
    RS_BIND(library, t, TTF_FontLineSkip);
    RS_BIND(library, t, TTF_FontHeight);
    RS_BIND(library, t, TTF_GlyphMetrics32);
    RS_BIND(library, t, TTF_GetFontKerningSizeGlyphs32);
    RS_BIND(library, t, TTF_RenderGlyph32_Blended);
    RS_BIND(library, t, TTF_SetFontWrappedAlign);
    RS_BIND(library, t, TTF_RenderUTF8_Blended);
    RS_BIND(library, t, TTF_RenderUTF8_Blended_Wrapped);
    return t;
  }();
  return opened(library, table, "font", whyNot);
}

#undef RS_BIND

}  // namespace rs::render
