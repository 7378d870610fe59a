#include "game/proving/steering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

namespace rs::game::proving {

namespace {

// Proofs of one level at other speeds, after its own: most land inside after one.
constexpr int32_t kSteers = 2;
// A level inside the bounds this near the aim, or nearer, is taken as drawn: the aim is a
// curve's, and levels scatter about it.
constexpr double kNearAim = 0.85;
// A hair for the floating point of whole frames, as the prover's floor.
constexpr double kHair = 1e-9;

struct Tried {
  int64_t speed = 0;  // degrees a second, whatever the way
  double window = 0;
};

}  // namespace

SteerAim steerAim(double lowest, double highest, double wanted, double frame) {
  SteerAim aim;
  aim.lowest = lowest;
  aim.highest = highest;
  aim.target = std::max((lowest + highest) / 2.0, std::min(wanted, highest - frame / 4.0));
  aim.near = aim.target * kNearAim;
  return aim;
}

SteeredProof steerLevel(Levels& levels, generation::GeneratedLevel level, Proof proof,
                        const SteerAim& aim, const ProofOptions& options,
                        const std::function<bool()>& stopped) {
  const auto inside = [&](const Proof& p) {
    return p.narrowestWindowSeconds <= aim.highest + kHair &&
           p.narrowestWindowSeconds + kHair >= aim.lowest;
  };
  const int64_t drawn = std::llabs(generation::ringSpeedOf(level));
  SteeredProof best{level, proof, false};
  if (drawn == 0) return best;  // a still ring has no speed to scale
  const auto better = [&](const Proof& p) {
    const Proof& b = best.proof;
    if (inside(p) != inside(b)) return inside(p);
    if (inside(p)) {
      return std::abs(p.narrowestWindowSeconds - aim.target) <
             std::abs(b.narrowestWindowSeconds - aim.target);
    }
    return p.narrowestWindowSeconds < b.narrowestWindowSeconds;
  };
  // How a window answers the ring's speed, w ~ speed^-k: k starts at 1 (a gap's angle over
  // the speed) and is measured from two proofs, since the balls' flight and the other
  // pieces do not speed up with the ring.
  double k = 1.0;
  Tried at{drawn, proof.narrowestWindowSeconds};
  std::optional<int64_t> lost;  // the nearest speed past `at` toward the aim with no proof
  std::set<int64_t> speeds = {drawn};
  for (int32_t s = 0; s < kSteers && !(stopped && stopped()); ++s) {
    const bool wide = at.window > aim.highest + kHair;
    if (!wide && at.window + kHair >= aim.near) break;
    int64_t next =
        std::llround(static_cast<double>(at.speed) * std::pow(at.window / aim.target, 1.0 / k));
    next = std::clamp(next, aim.speeds.slowest, aim.speeds.fastest);
    // A speed that gave no proof bounds the search: halfway to it instead of past it.
    if (lost && (next - at.speed) * (*lost - at.speed) > 0 &&
        std::llabs(next - at.speed) >= std::llabs(*lost - at.speed)) {
      next = (at.speed + *lost) / 2;
    }
    if (speeds.contains(next)) break;
    speeds.insert(next);
    auto turned = generation::withRingSpeed(level, next, aim.label);
    auto again = prove(levels, turned.scene, options, stopped);
    if (!again) {
      lost = next;
      continue;
    }
    const double ratio = std::log(static_cast<double>(next) / static_cast<double>(at.speed));
    if (std::abs(ratio) > 1e-3 && again->narrowestWindowSeconds != at.window) {
      // A window that moved the wrong way says nothing of how far to go: k stays.
      const double measured = std::log(at.window / again->narrowestWindowSeconds) / ratio;
      if (measured > 0) k = std::clamp(measured, 0.3, 1.5);
    }
    at = {next, again->narrowestWindowSeconds};
    lost.reset();
    if (better(*again)) best = SteeredProof{std::move(turned), std::move(*again), true};
  }
  return best;
}

}  // namespace rs::game::proving
