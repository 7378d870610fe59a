/*
 * Plays one-shot sounds through the function table from mixerLibrary(). A play opens the device if
 * needed, finds or loads the clip, then starts it on a free channel. mix_ is set only once opening
 * has succeeded, so the other methods and the destructor take it as the sign that there is a
 * device.
 */
#include "render/mixer_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "render/media_libraries.h"
#include "render/warnings.h"

namespace rs::render {

namespace {
constexpr int kChannels = 16;
}

bool MixerAudio::open() {
  // One attempt per object: after a failure later calls return false without warning again.
  if (tried_) return mix_ != nullptr;
  tried_ = true;
  std::string whyNot;
  const MixerLibrary* mix = mixerLibrary(&whyNot);
  if (!mix) {
    std::cerr << "ringshot: " << whyNot << "; playing without sound\n";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "ringshot: no sound device (" << SDL_GetError() << "); playing without sound\n";
    return false;
  }
  // Small buffer: a tap's sound should follow the tap.
  if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    std::cerr << "ringshot: no sound device (" << Mix_GetError() << "); playing without sound\n";
    // The destructor does nothing while mix_ is null, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix->Mix_AllocateChannels(kChannels);
  mix_ = mix;
  // Pause flags set before the device was open had no effect until now.
  apply();
  return true;
}

MixerAudio::~MixerAudio() {
  if (!mix_) return;
  // Channels stop before the chunks they play from are freed.
  mix_->Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_) {
    if (c) mix_->Mix_FreeChunk(c);
  }
  mix_->Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = mix_->Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!c) warnOnce("sound-" + path, "cannot read sound " + path + ": " + Mix_GetError());
  // A failed load is kept as null, so the file is not tried again.
  chunks_[path] = c;
  return c;
}

void MixerAudio::play(const std::string& clipPath, float volume) {
  if (paused_ || suspended_ || !open()) return;
  Mix_Chunk* c = chunk(clipPath);
  if (!c) return;
  // Set the volume of the free channel before it starts, not after.
  const int channel = mix_->Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: this one is dropped
  // Half volume, 0.5, becomes 64 of 128; NaN and infinity become silence.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  mix_->Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  if (mix_->Mix_PlayChannelTimed(channel, c, 0, -1) >= 0) ++played_;
}

void MixerAudio::apply() {
  if (!mix_) return;
  // Clearing one flag resumes nothing while the other is set.
  if (paused_ || suspended_) {
    mix_->Mix_Pause(-1);
  } else {
    mix_->Mix_Resume(-1);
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
