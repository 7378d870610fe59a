#pragma once

#include <cstdint>

#include "engine/core/audio_output.h"

namespace rs::engine {

class Trace;

// What the game asks of the device it runs on: a frame rate, the screen kept
// awake, the global audio pause, the wish to quit. A window carries these
// out; a headless run only records them in the trace.
class DeviceState {
 public:
  explicit DeviceState(Trace& trace) : trace_(trace) {}

  int32_t targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int32_t fps);
  bool screenAwake() const { return screenAwake_; }
  void keepScreenAwake(bool awake);
  // The global audio pause covers every sound, playing or to come.
  void setAudioPaused(bool paused);
  bool audioPaused() const { return audioPaused_; }
  bool quitRequested() const { return quit_; }
  void quit();

  // Where one-shot sounds go; never null (a silent output when none is set).
  AudioOutput& audio() const { return audio_ ? *audio_ : silent_; }
  void setAudio(AudioOutput* audio) { audio_ = audio; }

 private:
  Trace& trace_;
  AudioOutput* audio_ = nullptr;
  mutable NullAudioOutput silent_;
  int32_t targetFrameRate_ = -1;
  bool screenAwake_ = false;
  bool quit_ = false;
  bool audioPaused_ = false;
};

}  // namespace rs::engine
