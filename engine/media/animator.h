#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/action.h"

namespace rs::engine {

// One tweened property of an animation clip, on the animator's own object.
struct AnimationTrack {
  std::string property;  // "scale", "position", "rotation", "alpha", "color"
  float start = 0.0f;    // seconds into the clip
  float end = 1.0f;
  std::vector<float> from;
  std::vector<float> to;
  std::string ease = "linear";  // "linear", "in", "out", "inout", "back"
};

struct AnimationEvent {
  float time = 0.0f;
  Action action;
};

// A clip starts when the animator receives its trigger.
struct AnimationClip {
  std::string trigger;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  float length() const;
};

// Receives named triggers. Clips run on the game clock, headless as in the
// window: their events call component operations, their tracks move, scale,
// turn and fade the object.
class Animator final : public Component {
  RS_COMPONENT(Animator)
 public:
  std::vector<AnimationClip> clips;

  void setTrigger(const std::string& name);
  void onFrame() override;

  const std::string& playing() const { return playing_; }

 private:
  void apply(const AnimationTrack& track, float t);
  const std::vector<Color*>& colours();
  std::string playing_;
  const AnimationClip* clip_ = nullptr;
  // Clip time in whole ticks, like every clock of the engine: a sum of float
  // frame times would run late.
  int64_t clipTicks_ = 0;
  size_t nextEvent_ = 0;
  // The colours of the object's sprites and texts, as its component list
  // last stood (a component stays on the object it was added to): a fade
  // asks every frame, and a sprite is found by a cast.
  std::vector<Color*> colours_;
  std::optional<uint32_t> coloursVersion_;
};

float ease(const std::string& kind, float t);

}  // namespace rs::engine
