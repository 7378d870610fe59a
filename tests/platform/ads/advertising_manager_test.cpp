/*
 * Runs the advertising manager inside whole game sessions and judges it by the "ad" events it
 * leaves in the trace. A typical test starts a fixture scene, lets some frames pass, calls the
 * manager's operations and compares the recorded calls and signals in order. Together the tests
 * cover which manager serves a world, where its unit, position and test flag come from, when a
 * banner is prepared, and how bad values are reported.
 */
#include "platform/ads/advertising_manager.h"
#include "tests/kit/classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/content.h"
#include "tests/platform/ads/ad_test_world.h"

namespace rs::platform::ads {
namespace {

using testing::AdTestWorld;
using Story = std::vector<std::string>;

// Collects the managers in the order of the world's objects. Comparing two such lists compares
// pointers, so equal lists mean the very same manager and not merely the same number of them.
std::vector<AdvertisingManager*> managers(engine::World& world) {
  std::vector<AdvertisingManager*> out;
  for (const auto& o : world.objects()) {
    if (auto* m = o->getComponent<AdvertisingManager>()) out.push_back(m);
  }
  return out;
}

TEST(AdManager, AnEmptyUnitIdentifierSkipsEveryRequestOfItsFormat) {
  struct Case {
    const char* setting;
    const char* format;
  };
  for (const Case& c :
       {Case{"ads.bannerUnitId", "banner"}, Case{"ads.interstitialUnitId", "interstitial"},
        Case{"ads.rewardedUnitId", "rewarded"}}) {
    AdTestWorld w({{c.setting, ""}});
    w.startScene(0);
    w.seconds(1.0);
    // Every operation that could request the format, after the creation's own requests.
    w.advertising().LoadInterstitial();
    w.advertising().LoadRewardedVideo();
    w.advertising().ShowInterstitial();
    // Moves from the menu to a level, because ShowBanner requests nothing in the menu and the
    // banner case would otherwise pass for the wrong reason. The copy in scene 1 has a banner unit
    // of its own, which must not stand in for the empty one.
    w.world().loadScene(1);
    w.seconds(1.0);
    w.advertising().ShowBanner();
    // Longer than the 2.5 s an interstitial show may wait, so a request made late would be in the
    // trace too.
    w.seconds(3.0);
    EXPECT_TRUE(w.story(c.format).empty()) << c.setting;
    // The other two formats must have left events, which proves that an empty unit turns off its
    // own format and not the whole manager.
    for (const char* other : {"banner", "interstitial", "rewarded"}) {
      if (std::string(other) != c.format) {
        EXPECT_FALSE(w.story(other).empty()) << other << " with " << c.setting << " empty";
      }
    }
  }
}

TEST(AdManager, NoBannerInTheMenu) {
  AdTestWorld w;
  w.startScene(0);
  w.seconds(1.0);
  w.advertising().ShowBanner();
  w.seconds(1.0);
  EXPECT_TRUE(w.story("banner").empty());
}

TEST(AdManager, InALevelTheBannerIsPreparedHiddenAndShownByShowBanner) {
  AdTestWorld w;
  w.startScene(1);  // the scene's manager is the first, so it serves
  w.frames(1);
  // The hide follows the load request at once, before the load can finish, so the banner does not
  // pop up by itself when it arrives.
  EXPECT_EQ(w.story("banner"), (Story{"call create", "call load", "call hide"}));
  const auto create = w.calls("create", "banner").at(0);
  EXPECT_EQ(create["unit"], "scene-banner") << "a non-empty scene value wins over the setting";
  EXPECT_EQ(create["position"], "top");
  EXPECT_EQ(create["width"], 0) << "full width";
  EXPECT_GT(create["height"].get<int32_t>(), 0);
  EXPECT_EQ(w.calls("load", "banner").at(0)["test"], true);
  EXPECT_EQ(w.calls("load", "interstitial").at(0)["unit"], "local-interstitial")
      << "an empty scene value takes the setting";
  EXPECT_EQ(w.calls("load", "interstitial").at(0)["test"], true);

  w.seconds(1.0);
  // The banner has loaded by now and is still not visible: only ShowBanner brings it up.
  EXPECT_TRUE(w.ads().visibleBanners().empty());
  w.advertising().ShowBanner();
  // ShowBanner reuses the prepared banner and adds a single "call show"; a second create here
  // would mean that the first banner was wasted.
  EXPECT_EQ(w.story("banner"),
            (Story{"call create", "call load", "call hide", "signal loaded", "call show"}));
  ASSERT_EQ(w.ads().visibleBanners().size(), 1u);
  w.advertising().HideBanner();
  EXPECT_TRUE(w.ads().visibleBanners().empty());
}

TEST(AdManager, ShowBannerPreparesTheBannerOnceTheGameIsInALevel) {
  AdTestWorld w({{"ads.bannerPosition", "bottom"}, {"ads.test", false}});
  w.startScene(0);
  w.seconds(0.5);
  // The manager from scene 0 lives on into the level and has no banner yet, since none is prepared
  // in the menu.
  w.world().loadScene(1);
  w.seconds(0.5);
  w.advertising().ShowBanner();
  w.advertising().ShowBanner();
  // The first ShowBanner prepares and shows the banner, the second only shows it again. No frame
  // runs between the calls and this check, so no "signal loaded" can appear in the list.
  EXPECT_EQ(w.story("banner"),
            (Story{"call create", "call load", "call hide", "call show", "call show"}));
  const auto create = w.calls("create", "banner").at(0);
  EXPECT_EQ(create["unit"], "local-banner") << "the surviving manager's unit, not the copy's";
  EXPECT_EQ(create["position"], "bottom");
  EXPECT_EQ(w.calls("load", "banner").at(0)["test"], false);
}

TEST(AdManager, OnlyTheFirstManagerSurvivesLoadsAndALaterCopyRemovesItself) {
  AdTestWorld w;
  w.startScene(0);
  w.frames(1);
  const auto first = managers(w.world());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(w.advertising().current(), first[0]);

  // Visits the other scene, then the first manager's own scene again, then the other once more, so
  // a copy turns up both in a new scene and in a repeated one.
  for (int32_t scene : {1, 0, 1}) {
    w.world().loadScene(scene);
    w.frames(2);
    EXPECT_EQ(managers(w.world()), first) << "after loading scene " << scene;
    EXPECT_EQ(w.world().findByName("AdsCopy"), nullptr);
  }
  EXPECT_EQ(w.advertising().current(), first[0]);
  // Still the single request from the first manager's start, after three loads that each brought a
  // copy.
  EXPECT_EQ(w.calls("create", "interstitial").size(), 1u) << "the copies requested nothing";
  EXPECT_EQ(w.calls("load", "rewarded").size(), 1u);
}

TEST(AdManager, OperationsDoNothingWithoutAManager) {
  // No scene is started, so the world has services but no manager.
  AdTestWorld w;
  w.frames(1);
  EXPECT_EQ(w.advertising().current(), nullptr);
  w.advertising().ShowBanner();
  w.advertising().LoadInterstitial();
  w.advertising().LoadRewardedVideo();
  w.advertising().ShowInterstitial();
  w.advertising().HideBanner();
  w.advertising().ShowRewardedVideo();
  EXPECT_FALSE(w.advertising().IsInterstitialLoaded());
  EXPECT_FALSE(w.advertising().IsRewardedVideoLoaded());
  // Gives a delayed request or a waiting show time to come out; the routine count then shows that
  // no wait is left running.
  w.seconds(3.0);
  EXPECT_TRUE(w.adEvents().empty());
  EXPECT_EQ(w.world().routineCount(), 0u);
}

TEST(AdManager, EachWorldIsServedByItsOwnManagerOnly) {
  AdTestWorld first;
  first.startScene(0);
  first.frames(1);
  AdTestWorld second;
  ASSERT_NE(first.advertising().current(), nullptr);
  EXPECT_EQ(second.advertising().current(), nullptr);
  // The first world has already made its requests, so the test compares event counts instead of
  // expecting none.
  const size_t before = first.adEvents().size();
  second.advertising().ShowInterstitial();  // must not reach the first world
  second.advertising().LoadRewardedVideo();
  first.frames(1);
  EXPECT_EQ(first.adEvents().size(), before);
}

TEST(AdManager, BadBannerPositionsAreReportedByName) {
  try {
    auto content = engine::Content::open(std::filesystem::path(RS_FIXTURES_DIR) / "ads" / "bad",
                                         rs::test::gameClasses());
    // Opening and validating are both inside the try, so the error may come from either. Its text
    // must lead to the spot: file, object, field and the rejected value.
    content->validate();
    FAIL() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("position.json"), std::string::npos) << what;
    EXPECT_NE(what.find("\"Ads\""), std::string::npos) << what;
    EXPECT_NE(what.find("bannerPosition"), std::string::npos) << what;
    EXPECT_NE(what.find("\"middle\""), std::string::npos) << what;
  }
}

TEST(AdManager, BadAdSettingsStopTheRunWithTheirName) {
  struct Case {
    const char* key;
    // JSON, because the bad values are of two types: words where a setting has fixed choices or a
    // pattern, numbers where it has a range.
    testing::Json value;
  };
  for (const Case& c : {Case{"ads.bannerPosition", "middle"}, Case{"ads.fill", "sometimes"},
                        Case{"ads.loadTime", -1.0}, Case{"ads.videoLength", 1e9}}) {
    try {
      // The constructor itself must throw; no scene is loaded and no frame is run.
      AdTestWorld w({{c.key, c.value}});
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rs::platform::ads
