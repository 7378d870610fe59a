// The advertising manager's rewarded video: requested at creation, again after
// every close, once per close however often the request was made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/advertising_manager.h"
#include "tests/platform/ads/ad_test_world.h"

namespace rs::platform::ads {
namespace {

using testing::AdTestWorld;

TEST(AdRewarded, EveryCloseIsFollowedByExactlyOneNewRequest) {
  AdTestWorld w({{"ads.fill", "none"}, {"ads.videoLength", 1.0}});
  w.startScene(0);
  w.seconds(1.0);
  // Requests made while nothing is loaded each load again, but must not add
  // another "closed" handler each.
  w.advertising().LoadRewardedVideo();
  w.seconds(1.0);
  w.advertising().LoadRewardedVideo();
  w.seconds(1.0);
  ASSERT_EQ(w.calls("load", "rewarded").size(), 3u);
  ASSERT_EQ(w.signals("failed_to_load", "rewarded").size(), 3u);
  w.ads().setFill("all");
  w.advertising().LoadRewardedVideo();
  w.seconds(1.0);

  auto video = w.ads().rewardedVideo();
  constexpr int32_t kCloses = 4;
  for (int32_t i = 0; i < kCloses; ++i) {
    ASSERT_TRUE(video->isLoaded()) << "close " << i;
    video->show();
    ASSERT_TRUE(w.runUntil([&] { return video->isLoaded(); }, 5.0)) << "close " << i;
  }
  EXPECT_EQ(w.signals("closed", "rewarded").size(), static_cast<size_t>(kCloses));
  EXPECT_EQ(w.calls("load", "rewarded").size(), static_cast<size_t>(4 + kCloses));
  for (const auto& load : w.calls("load", "rewarded")) EXPECT_EQ(load["unit"], "local-rewarded");
}

TEST(AdRewarded, NothingWhenAVideoIsLoaded) {
  AdTestWorld w;
  w.startScene(0);
  w.seconds(1.0);
  ASSERT_TRUE(w.advertising().IsRewardedVideoLoaded());
  w.advertising().LoadRewardedVideo();
  w.advertising().LoadRewardedVideo();
  EXPECT_EQ(w.calls("load", "rewarded").size(), 1u);
}

TEST(AdRewarded, TheGamesOwnHandlersSeeTheWholeShowInOrder) {
  AdTestWorld w;
  w.startScene(0);
  w.seconds(1.0);
  auto video = w.ads().rewardedVideo();
  std::vector<std::string> seen;
  video->onOpened([&] { seen.push_back("opened"); });
  video->onStarted([&] { seen.push_back("started"); });
  video->onRewarded([&](const Reward& r) {
    EXPECT_GT(r.amount, 0.0);
    seen.push_back("rewarded");
  });
  video->onClosed([&] {
    // The manager's own handler, added earlier, has asked for the next video.
    EXPECT_EQ(w.calls("load", "rewarded").size(), 2u);
    seen.push_back("closed");
  });
  w.advertising().ShowRewardedVideo();
  EXPECT_TRUE(seen.empty());
  w.seconds(6.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started", "rewarded", "closed"}));
}

}  // namespace
}  // namespace rs::platform::ads
