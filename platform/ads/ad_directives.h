#pragma once

#include <string>

#include "engine/input/input_script.h"

namespace rs::platform::ads {

class LocalAdService;

// The "ad" lines of input scripts, which steer the local service in headless
// runs: ad watched | ad closed | ad fail | ad fill | ad latency <seconds>.
inline constexpr const char* kAdVerb = "ad";
engine::Directive adDirective(LocalAdService& ads);

}  // namespace rs::platform::ads
