#include "tests/game/services/continue_world.h"

namespace rs::test {

ContinueWorld::ContinueWorld(const std::string& contentDir) : level_(contentDir) {
  world().provide<ads::AdService>(&ads_);
  auto pumpServices = world().onInput;
  world().onInput = [this, pumpServices] {
    pumpServices();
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

std::vector<std::string> ContinueWorld::logLines() const {
  std::vector<std::string> out;
  for (const auto& e : level_.events("log")) out.push_back(e["message"]);
  return out;
}

}  // namespace rs::test
