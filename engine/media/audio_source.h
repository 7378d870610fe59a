/*
 * Declares a component that plays a given clip once, at a volume chosen per call.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"

namespace rs::engine {

class AudioSource final : public Component {
  RS_COMPONENT(AudioSource)
 public:
  void playOneShot(const AudioClip& clip, float volume);
};

}  // namespace rs::engine
