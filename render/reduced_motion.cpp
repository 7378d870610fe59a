/*
 * Switches the animators' colour and alpha tracks between their own ends and a still form in which
 * the end equals the start. While reduced motion is on, follow runs still every frame, which
 * catches new animators and forgets vanished ones; the first frame after it is turned off runs
 * restore once.
 */
#include "render/reduced_motion.h"

#include <unordered_set>

#include "engine/core/world.h"
#include "engine/media/animator.h"

namespace rs::render {

namespace {

bool isFlash(const engine::AnimationTrack& track) {
  return track.property == "color" || track.property == "alpha";
}

// Every animator of the world, inactive objects' too: an end screen waiting
// to be shown is made still before it fades in, and given back its fade.
template <class F>
void forEachAnimator(engine::World& world, F f) {
  for (const auto& object : world.objects()) {
    if (object->isDestroyed()) continue;
    for (const auto& c : object->components()) {
      if (c->isDestroyed()) continue;
      if (auto* a = engine::componentAs<engine::Animator>(c.get())) f(*a);
    }
  }
}

}  // namespace

void FlashStill::follow(engine::World& world, bool reduced) {
  if (reduced) {
    still(world);
  } else if (!stilled_.empty()) {
    restore(world);
  }
}

void FlashStill::still(engine::World& world) {
  std::unordered_set<const engine::Animator*> live;
  forEachAnimator(world, [&](engine::Animator& animator) {
    live.insert(&animator);
    for (size_t c = 0; c < animator.clips.size(); ++c) {
      auto& tracks = animator.clips[c].tracks;
      for (size_t t = 0; t < tracks.size(); ++t) {
        engine::AnimationTrack& track = tracks[t];
        // Equal ends also mark a track already made still. Without this test the next frame would
        // record the start as its own end: a fade from 1 to 0 is saved as 0 once and then skipped.
        if (!isFlash(track) || track.end == track.start) continue;
        stilled_[&animator].push_back({c, t, track.end});
        track.end = track.start;
      }
    }
  });
  std::erase_if(stilled_, [&](const auto& entry) { return !live.contains(entry.first); });
}

void FlashStill::restore(engine::World& world) {
  forEachAnimator(world, [&](engine::Animator& animator) {
    const auto it = stilled_.find(&animator);
    if (it == stilled_.end()) return;
    for (const Stilled& s : it->second) {
      // The clips and tracks may have changed since they were recorded, so both indexes are
      // checked again.
      if (s.clip >= animator.clips.size()) continue;
      auto& tracks = animator.clips[s.clip].tracks;
      if (s.track >= tracks.size()) continue;
      engine::AnimationTrack& track = tracks[s.track];
      // Only what is still as this left it.
      if (isFlash(track) && track.end == track.start) track.end = s.end;
    }
  });
  // Empty again, so follow has nothing to do until motion is next reduced.
  stilled_.clear();
}

}  // namespace rs::render
