#pragma once

// SDL2_mixer and SDL2_image, opened when the first sound is played or the
// first image read, not at start: together they bring some twenty more
// libraries (decoders, sound servers) into a process whose menu needs none.
// SDL2_ttf likewise, on the first letter the letter cache does not hold: it
// brings FreeType, HarfBuzz and GLib.

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace rs::render {

// The functions of SDL2_mixer the game's sound calls, named as the library
// names them. Only the entry points every 2.x release has.
struct MixerLibrary {
  decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
  decltype(&::Mix_GroupAvailable) Mix_GroupAvailable = nullptr;
  decltype(&::Mix_Volume) Mix_Volume = nullptr;
  decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
  decltype(&::Mix_Pause) Mix_Pause = nullptr;
  decltype(&::Mix_Resume) Mix_Resume = nullptr;
};

// The functions of SDL2_image the game calls.
struct ImageLibrary {
  decltype(&::IMG_Load) IMG_Load = nullptr;
  decltype(&::IMG_SavePNG) IMG_SavePNG = nullptr;
};

// The functions of SDL2_ttf the game calls (all in every release since 2.20).
struct TtfLibrary {
  decltype(&::TTF_Init) TTF_Init = nullptr;
  decltype(&::TTF_Quit) TTF_Quit = nullptr;
  decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
  decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
  decltype(&::TTF_SetFontHinting) TTF_SetFontHinting = nullptr;
  decltype(&::TTF_SetFontSize) TTF_SetFontSize = nullptr;
  decltype(&::TTF_FontAscent) TTF_FontAscent = nullptr;
  decltype(&::TTF_FontLineSkip) TTF_FontLineSkip = nullptr;
  decltype(&::TTF_FontHeight) TTF_FontHeight = nullptr;
  decltype(&::TTF_GlyphMetrics32) TTF_GlyphMetrics32 = nullptr;
  decltype(&::TTF_GetFontKerningSizeGlyphs32) TTF_GetFontKerningSizeGlyphs32 = nullptr;
  decltype(&::TTF_RenderGlyph32_Blended) TTF_RenderGlyph32_Blended = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped = nullptr;
};

// Opened on the first call, once for the process. nullptr when the library
// cannot be opened or lacks a function; then `whyNot` (if given) says so,
// naming the library file, in words fit for the player's log.
const MixerLibrary* mixerLibrary(std::string* whyNot = nullptr);
const ImageLibrary* imageLibrary(std::string* whyNot = nullptr);
const TtfLibrary* ttfLibrary(std::string* whyNot = nullptr);

}  // namespace rs::render
