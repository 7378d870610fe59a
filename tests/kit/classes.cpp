/*
 * Builds the class registry on the first call and shares it afterwards.
 */
#include "tests/kit/classes.h"

#include "game/session/catalog.h"

namespace rs::test {

std::shared_ptr<const engine::Registry> gameClasses() {
  static const std::shared_ptr<const engine::Registry> classes = game::allClasses();
  return classes;
}

}  // namespace rs::test
