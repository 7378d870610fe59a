#include "game/services/sign_in.h"

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/core/world_reach.h"
#include "platform/gameservice/game_service.h"

namespace rs::game {

namespace {

// Carries the answer of a missing service to the next frame, across scene
// loads, then goes away. Made in code only: no scene names it.
class NoServiceAnswer final : public engine::Component {
  RS_COMPONENT(NoServiceAnswer)
 public:
  std::function<void(bool)> done;
  int64_t askedInFrame = 0;

  void onFrame() override {
    if (!done || frameCount() <= askedInFrame) return;
    auto answer = std::exchange(done, nullptr);
    destroy(gameObject());
    answer(false);
  }
};

}  // namespace

void signInUnlessSignedIn(const engine::WorldReach& world, const std::function<void(bool)>& done) {
  if (auto* service = world.service<platform::gameservice::GameService>()) {
    platform::gameservice::LocalPlayer& player = service->localPlayer();
    if (!player.authenticated()) player.authenticate(done);
    return;
  }
  engine::GameObject& carrier = world.createObject("(sign-in answer)");
  world.dontDestroyOnLoad(carrier);
  auto& answer = carrier.addComponent<NoServiceAnswer>();
  answer.done = done;
  answer.askedInFrame = world.frameCount();
}

}  // namespace rs::game
