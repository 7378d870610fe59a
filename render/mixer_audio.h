#pragma once

#include <map>
#include <string>

#include "engine/core/audio_output.h"

struct Mix_Chunk;

namespace rs::render {

struct MixerLibrary;

// One-shot sounds through SDL_mixer: each WAV is read once, then played on a
// free channel at its volume. The library and the device are opened by the
// first sound that would be heard, so a start, a muted game or a run that
// plays nothing pays for neither. Without the library or a sound device the
// game runs silent after one warning.
class MixerAudio final : public engine::AudioOutput {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(const std::string& clipPath, float volume) override;
  // The game's audio pause: stops every channel and silences later plays.
  void setPaused(bool paused) override;
  // The window's own pause while it is hidden or unfocused; the game's
  // pause is kept underneath.
  void setSuspended(bool suspended);

  // Opens the library and the device if that was not tried yet.
  bool hasDevice() { return open(); }
  int32_t playedCount() const { return played_; }

 private:
  bool open();
  Mix_Chunk* chunk(const std::string& path);
  void apply();

  const MixerLibrary* mix_ = nullptr;  // set once the device is open
  bool tried_ = false;
  bool paused_ = false;
  bool suspended_ = false;
  int32_t played_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace rs::render
