// The "ad" lines of input scripts.
#include "platform/ads/ad_directives.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/advertising_manager.h"
#include "tests/platform/ads/ad_test_world.h"

namespace rs::platform::ads {
namespace {

using testing::AdTestWorld;
using Story = std::vector<std::string>;

TEST(AdDirectives, BadLinesNameTheirLineAndTheProblem) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"1.0 ad", "\"ad\" alone"},
      {"1.0 ad skip", "got \"ad skip\""},
      {"1.0 ad watched twice", "\"ad watched\" takes nothing more"},
      {"1.0 ad fail now", "\"ad fail\" takes nothing more"},
      {"1.0 ad latency", "expected \"ad latency <seconds>\""},
      {"1.0 ad latency soon", "\"soon\" is not a number of seconds"},
      {"1.0 ad latency 1s", "\"1s\" is not a number of seconds"},
      {"1.0 ad latency -1", "expected seconds from 0 to 3600"},
      {"1.0 ad latency 1 2", "expected \"ad latency <seconds>\""},
  };
  AdTestWorld w;
  for (const Case& c : cases) {
    try {
      w.useScript(std::string("0 use\n") + c.line + "\n");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("script:2: "), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // Each directive in its valid form, in one script, to show that the checks above do not reject
  // good lines.
  EXPECT_NO_THROW(
      w.useScript("0 ad watched\n0 ad closed\n0 ad fail\n0 ad fill\n0 ad latency 0.25\n"));
}

TEST(AdDirectives, ClosedGivesClosedWithoutRewardAndOnlyForTheNextShow) {
  AdTestWorld w;
  // Takes effect at 0.2 s, well before the show at 1.0 s: the outcome waits for the next show,
  // however much later it comes.
  w.useScript("0.2 ad closed\n");
  w.startScene(0);
  w.seconds(1.0);
  auto video = w.ads().rewardedVideo();
  ASSERT_TRUE(video->isLoaded());
  video->show();
  w.seconds(1.0);
  EXPECT_EQ(w.calls("show", "rewarded").at(0)["outcome"], "closed");
  EXPECT_EQ(w.signals("closed", "rewarded").at(0)["watched"], false);
  EXPECT_TRUE(w.signals("rewarded", "rewarded").empty());

  // The second load comes from the manager, not from this test, and has finished within the second
  // that followed the show.
  ASSERT_TRUE(video->isLoaded()) << "the manager asked for the next video";
  video->show();
  w.seconds(6.0);
  EXPECT_EQ(w.signals("rewarded", "rewarded").size(), 1u) << "unscripted: watched to the end";
  EXPECT_EQ(w.signals("closed", "rewarded").at(1)["watched"], true);
}

TEST(AdDirectives, WatchedRunsTheNextShowToItsEnd) {
  AdTestWorld w;
  // Both outcomes are queued at time 0 and used up one per show: the first interstitial is closed
  // early, the second runs to its end.
  w.useScript("0 ad closed\n0 ad watched\n");
  w.startScene(0);
  w.seconds(1.0);
  for (int32_t i = 0; i < 2; ++i) {
    w.advertising().ShowInterstitial();
    // The next interstitial is requested when the current one closes, so waiting for a loaded one
    // also waits for the close. Without this the second show would come while the first ad is
    // still on screen.
    ASSERT_TRUE(w.runUntil([&w] { return w.advertising().IsInterstitialLoaded(); }, 6.0));
  }
  const auto closed = w.signals("closed", "interstitial");
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0]["watched"], false);
  EXPECT_EQ(closed[1]["watched"], true);
}

TEST(AdDirectives, FailFillAndLatencySteerTheLoads) {
  AdTestWorld w;
  // The first loads finish before 1 s and fail. From 1 s on, loads are filled again but take 2 s.
  w.useScript("0 ad fail\n1 ad latency 2\n1 ad fill\n");
  w.startScene(0);
  w.seconds(1.5);
  EXPECT_EQ(w.story("interstitial"), (Story{"call create", "call load", "signal failed_to_load"}));
  // The manager requested a video as well when the scene started, and the same directive made it
  // fail.
  EXPECT_EQ(w.signals("failed_to_load", "rewarded").size(), 1u);

  w.advertising().LoadRewardedVideo();
  // Index 1 is the load just requested; index 0 is the manager's own from the scene start.
  EXPECT_EQ(w.calls("load", "rewarded").at(1)["seconds"], 2.0);
  // The load was requested at 1.5 s and is due at 3.5 s. This stops at 3.4 s, just before it, and
  // the next step reaches 3.6 s.
  w.seconds(1.9);
  EXPECT_TRUE(w.signals("loaded", "rewarded").empty());
  w.seconds(0.2);
  EXPECT_EQ(w.signals("loaded", "rewarded").size(), 1u);
}

}  // namespace
}  // namespace rs::platform::ads
