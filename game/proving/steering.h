#pragma once

#include <cstdint>
#include <functional>

#include "game/generation/generator.h"
#include "game/proving/prover.h"

namespace rs::game::proving {

// What a level of an endless step may be steered to: the request's bounds on its narrowest
// window, the window aimed at inside them, and the ring speeds the generator draws at the
// difficulty, which a steered ring never leaves.
struct SteerAim {
  double lowest = 0;   // seconds; a proof under it is no proof (ProofOptions::minWindowSeconds)
  double highest = 0;  // seconds; a window over it is too wide
  double target = 0;   // seconds, inside [lowest, highest]
  double near = 0;     // seconds; a level inside the bounds and this wide is taken as drawn
  generation::RingSpeeds speeds;
  generation::LevelLabel label;
};

// The aim of a request whose level must have its narrowest window in [lowest, highest], for
// frames of `frame` seconds: `wanted` (the generator's curve at the difficulty) where the
// bounds allow, else just under `highest` (a window lands a frame either side of where a
// speed puts it, so no nearer the bound than a quarter frame, nor nearer `lowest` than
// halfway). `near` takes a level as drawn a little under the aim.
SteerAim steerAim(double lowest, double highest, double wanted, double frame);

struct SteeredProof {
  generation::GeneratedLevel level;
  Proof proof;
  bool steered = false;  // the level's ring turns at another speed than its seed drew
};

// One seed's level brought toward the aim by the speed of its ring, each speed proven anew
// as it then is: a level too wide turns faster; one inside the bounds but well under the aim
// turns slower, so that one narrow draw does not bind every level after it. Returns the
// proven level inside the bounds closest to the aim, else the narrowest proven over them
// (the level as drawn among them). `proof` is the drawn level's own.
SteeredProof steerLevel(Levels& levels, generation::GeneratedLevel level, Proof proof,
                        const SteerAim& aim, const ProofOptions& options,
                        const std::function<bool()>& stopped);

}  // namespace rs::game::proving
