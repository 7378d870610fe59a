/*
 * Keeps each video event as a closure in a queue that the session's afterServices hook runs, so a
 * test asks for an event and then steps a frame.
 */
#include "tests/game/services/continue_world.h"

namespace rs::test {

ContinueWorld::ContinueWorld(const std::string& contentDir) : level_(contentDir) {
  world().provide<ads::AdService>(&ads_);
  level_.session().afterServices = [this] {
    // Taken out first, so a handler that queues another event leaves this loop's vector alone.
    auto now = std::move(due_);
    due_.clear();
    for (const auto& raise : now) raise();
  };
}

void ContinueWorld::rewardedNextFrame(ads::Reward reward) {
  due_.push_back([this, reward] { ads_.video->raiseRewarded(reward); });
}

void ContinueWorld::closedNextFrame() {
  due_.push_back([this] { ads_.video->raiseClosed(); });
}

}  // namespace rs::test
