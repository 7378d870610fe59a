#include "render/mixer_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "render/warnings.h"

namespace rs::render {

namespace {
constexpr int kChannels = 16;
}

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "ringshot: no sound device (" << SDL_GetError() << "); playing without sound\n";
    return;
  }
  // Small buffer: a tap's sound should follow the tap.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    std::cerr << "ringshot: no sound device (" << Mix_GetError() << "); playing without sound\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) warnOnce("sound-" + path, "cannot read sound " + path + ": " + Mix_GetError());
  chunks_[path] = c;
  return c;
}

void MixerAudio::play(const std::string& clipPath, float volume) {
  if (!open_ || paused_ || suspended_) return;
  Mix_Chunk* c = chunk(clipPath);
  if (!c) return;
  // Set the volume of the free channel before it starts, not after.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: this one is dropped
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, c, 0) >= 0) ++played_;
}

void MixerAudio::apply() {
  if (!open_) return;
  if (paused_ || suspended_) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void MixerAudio::setPaused(bool paused) {
  paused_ = paused;
  apply();
}

void MixerAudio::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  apply();
}

}  // namespace rs::render
