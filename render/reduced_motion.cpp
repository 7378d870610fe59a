#include "render/reduced_motion.h"

#include "engine/core/world.h"
#include "engine/media/animator.h"

namespace rs::render {

void stillFlashes(engine::World& world) {
  for (engine::Animator* animator : world.findObjectsOfType<engine::Animator>()) {
    for (engine::AnimationClip& clip : animator->clips) {
      for (engine::AnimationTrack& track : clip.tracks) {
        if (track.property == "color" || track.property == "alpha") track.end = track.start;
      }
    }
  }
}

}  // namespace rs::render
