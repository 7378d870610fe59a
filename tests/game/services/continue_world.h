#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/game/services/fake_ads.h"
#include "tests/kit/test_session.h"

namespace rs::test {

// A level world whose advertising is the fake: the test raises the shared
// rewarded video's events, and they reach the handlers at the start of the
// next frame, where the real service delivers them.
class ContinueWorld {
 public:
  explicit ContinueWorld(const std::string& contentDir);

  LevelWorld& level() { return level_; }
  engine::World& world() { return level_.world(); }
  FakeRewardedVideo& video() { return *ads_.video; }
  void frames(int count) { level_.frames(count); }

  void rewardedNextFrame(ads::Reward reward = {"coins", 10.0});
  void closedNextFrame();
  // Store writes of one key, in order.
  std::vector<nlohmann::json> writes(const std::string& key) const { return level_.writes(key); }
  std::vector<std::string> logLines() const { return level_.logLines(); }

 private:
  FakeAdService ads_;  // outlives the world, which holds its handlers' targets
  LevelWorld level_;
  std::vector<std::function<void()>> due_;
};

}  // namespace rs::test
