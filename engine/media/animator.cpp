/*
 * Plays tweens and timed events on one object. setTrigger picks a clip and resets its time;
 * onFrame adds the frame's ticks, writes the tracks through apply and then fires the events now
 * due. clip_ points into clips, so that vector must not be changed while a clip plays.
 */
#include "engine/media/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"

namespace rs::engine {

// "back" overshoots: at t = 0.5 it gives about 1.09 before settling at 1. An unknown kind is
// linear.
float ease(const std::string& kind, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (kind == "in") return t * t;
  if (kind == "out") return 1.0f - (1.0f - t) * (1.0f - t);
  if (kind == "inout") return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  if (kind == "back") {
    const float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
  }
  return t;
}

float AnimationClip::length() const {
  float l = 0.0f;
  for (const auto& t : tracks) l = std::max(l, t.end);
  for (const auto& e : events) l = std::max(l, e.time);
  return l;
}

void Animator::setTrigger(const std::string& name) {
  World& w = world();
  if (w.trace().enabled("trigger")) {
    w.trace().event("trigger", {{"object", gameObject().path()}, {"trigger", name}});
  }
  for (const auto& c : clips) {
    if (c.trigger != name) continue;
    clip_ = &c;
    playing_ = name;
    clipTicks_ = 0;
    nextEvent_ = 0;
    // Tracks that start at 0 show their first values at once; later ones leave the object alone
    // until their start.
    for (const auto& t : c.tracks) apply(t, 0.0f);
    return;
  }
}

void Animator::onFrame() {
  if (!clip_) return;
  clipTicks_ += world().clock().frameTicks;
  const float clipTime = static_cast<float>(ticksToSeconds(clipTicks_));
  const AnimationClip* clip = clip_;
  for (const auto& t : clip->tracks) apply(t, clipTime);
  // An action may trigger another clip, which changes clip_ and ends this loop.
  while (clip_ == clip && nextEvent_ < clip->events.size() &&
         secondsToTicks(clip->events[nextEvent_].time) <= clipTicks_) {
    // The index moves on before the call, so a reset by setTrigger inside the action stands.
    const Action& a = clip->events[nextEvent_++].action;
    if (auto target = a.target.lock())
      world().guarded(*target, "animation event", [&] { a.invoke(); });
  }
  if (clip_ == clip && clipTicks_ >= secondsToTicks(clip->length()) &&
      nextEvent_ >= clip->events.size()) {
    clip_ = nullptr;
  }
}

void Animator::apply(const AnimationTrack& track, float t) {
  if (t < track.start) return;
  const float span = track.end - track.start;
  // From 1 to 3 over seconds 1 to 3, "in" at 1.5 s gives k = 0.25 * 0.25 = 0.0625 and a value of
  // 1.125. A track without length jumps to its end.
  const float k = ease(track.ease, span > 0.0f ? (t - track.start) / span : 1.0f);
  auto value = [&](size_t i) {
    const float a = i < track.from.size() ? track.from[i] : 0.0f;
    // A missing end value holds the start value.
    const float b = i < track.to.size() ? track.to[i] : a;
    return a + (b - a) * k;
  };
  Transform& tr = transform();
  if (track.property == "scale") {
    const float x = value(0);
    tr.localScale = {x, track.from.size() > 1 ? value(1) : x, 1.0f};
  } else if (track.property == "position") {
    tr.localPosition = {value(0), value(1), tr.localPosition.z};
  } else if (track.property == "rotation") {
    tr.localRotation = value(0);
  } else if (track.property == "alpha" || track.property == "color") {
    for (Color* color : colours()) {
      if (track.property == "alpha") {
        color->a = value(0);
      } else {
        *color = {value(0), value(1), value(2), track.from.size() > 3 ? value(3) : color->a};
      }
    }
  }
}

// Destroyed components are coloured too until they leave the list, as they always were.
const std::vector<Color*>& Animator::colours() {
  const GameObject& object = gameObject();
  // The version is empty at first, so the list is built on the first call.
  if (coloursVersion_ == object.componentsVersion()) return colours_;
  colours_.clear();
  for (const auto& c : object.components()) {
    if (auto* s = componentAs<SpriteRenderer>(c.get())) colours_.push_back(&s->color);
    if (auto* x = componentAs<Text>(c.get())) colours_.push_back(&x->color);
  }
  coloursVersion_ = object.componentsVersion();
  return colours_;
}

}  // namespace rs::engine
