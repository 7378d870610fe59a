/*
 * Plays a clip once on the world's device; the trace records the request even while audio is
 * paused, when nothing is sent to play.
 */
#include "engine/media/audio_source.h"

#include "engine/core/world.h"

namespace rs::engine {

void AudioSource::playOneShot(const AudioClip& clip, float volume) {
  if (clip.empty()) return;
  World& w = world();
  if (w.trace().enabled("sound")) {
    w.trace().event("sound",
                    {{"object", gameObject().path()}, {"clip", clip.name}, {"volume", volume}});
  }
  if (!w.device().audioPaused()) w.device().audio().play(clip.path, volume);
}

}  // namespace rs::engine
