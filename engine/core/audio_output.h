#pragma once

#include <string>

namespace rs::engine {

// Where one-shot sounds go: the null output when headless, SDL_mixer in a window.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(const std::string& clipPath, float volume) = 0;
  virtual void setPaused(bool paused) = 0;
};

class NullAudioOutput final : public AudioOutput {
 public:
  void play(const std::string&, float) override {}
  void setPaused(bool) override {}
};

}  // namespace rs::engine
