/*
 * Steps a bare run in frames of 5 ticks, 1/60 s, and lends a hook component's frame step to a
 * test's function.
 */
#include "tests/game/special/special_world.h"

#include <algorithm>

namespace rs::test::special {

int32_t NamedScenes::indexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int32_t>(it - names_.begin());
}

SpecialWorld::SpecialWorld(std::vector<std::string> sceneNames, int32_t scene)
    : run(bareRun(std::make_shared<NamedScenes>(std::move(sceneNames)))) {
  world.loadSceneNow(scene);
  hook_ = &world.createObject("Hook").addComponent<FrameHook>();
}

void SpecialWorld::frame() {
  world.frame(5);
}

void SpecialWorld::frames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) frame();
}

void SpecialWorld::frameCalling(const std::function<void()>& fn) {
  hook_->run = fn;
  frame();
  // Cleared so that later frames do not call the function again, when locals it captured may be
  // gone.
  hook_->run = nullptr;
}

}  // namespace rs::test::special
