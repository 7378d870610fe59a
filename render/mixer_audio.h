#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>

#include "engine/core/audio_output.h"

namespace rs::render {

// One-shot sounds through SDL_mixer: each WAV is read once, then played on a
// free channel at its volume. Without a sound device the game runs silent
// after one warning.
class MixerAudio final : public engine::AudioOutput {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(const std::string& clipPath, float volume) override;
  // The game's audio pause: stops every channel and silences later plays.
  void setPaused(bool paused) override;
  // The window's own pause while it is hidden or unfocused; the game's
  // pause is kept underneath.
  void setSuspended(bool suspended);

  bool hasDevice() const { return open_; }
  int32_t playedCount() const { return played_; }

 private:
  Mix_Chunk* chunk(const std::string& path);
  void apply();

  bool open_ = false;
  bool paused_ = false;
  bool suspended_ = false;
  int32_t played_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace rs::render
