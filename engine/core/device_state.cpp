/*
 * Keeps what the game asked of the device and traces it; a repeated frame rate, screen or quit
 * request returns before its event.
 */
#include "engine/core/device_state.h"

#include "engine/trace/trace.h"

namespace rs::engine {

void DeviceState::setTargetFrameRate(int32_t fps) {
  if (targetFrameRate_ == fps) return;
  targetFrameRate_ = fps;
  trace_.event("frame_rate", {{"fps", fps}, {"vsync", false}});
}

void DeviceState::keepScreenAwake(bool awake) {
  if (screenAwake_ == awake) return;
  screenAwake_ = awake;
  trace_.event("screen_awake", {{"awake", awake}});
}

// A repeated value still goes to the output, which setAudio may have replaced since.
void DeviceState::setAudioPaused(bool paused) {
  audioPaused_ = paused;
  audio().setPaused(paused);
  trace_.event("audio_pause", {{"paused", paused}});
}

void DeviceState::quit() {
  if (quit_) return;
  quit_ = true;
  trace_.event("quit");
}

}  // namespace rs::engine
