#pragma once

#include <memory>

#include "engine/scene/registry.h"

namespace rs::test {

// Every class of the engine, the platform and the game, made once for the
// test program (nothing changes it afterwards), for tests that look a class
// up by its scene name.
std::shared_ptr<const engine::Registry> gameClasses();

}  // namespace rs::test
