/*
 * Tests the local ad service on its own, with the test choosing the real time passed to each pump.
 * A bench owns the trace and the service; handlers run from pump and record each event as a short
 * string, so a test can compare the whole sequence at once. Time counts from the last pump, which
 * makes due times exact sums. The last test uses a full session instead, to see the game's input
 * held back during an ad.
 */
#include "platform/ads/local_ad_service.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/platform/ads/ad_test_world.h"

namespace rs::platform::ads {
namespace {

// The service on its own, pumped by hand at chosen real times.
struct Bench {
  // Members are built in declaration order, so the stream and the trace exist before the service
  // that is given the trace, and they are destroyed after it.
  explicit Bench(LocalAdConfig config = {}) : ads(trace, std::move(config)) { trace.open(&out); }
  std::ostringstream out;
  engine::Trace trace;
  LocalAdService ads;
  std::vector<std::string> seen;

  // Each handler keeps its own copy of the name but points back to this bench, so an ad with
  // recorded handlers must not be pumped after the bench is gone.
  void record(Interstitial& ad, const std::string& who) {
    ad.onLoaded([this, who] { seen.push_back(who + " loaded"); });
    ad.onFailedToLoad([this, who](const std::string& r) { seen.push_back(who + " failed " + r); });
    ad.onOpened([this, who] { seen.push_back(who + " opened"); });
    ad.onClosed([this, who] { seen.push_back(who + " closed"); });
  }
  void record(RewardedVideo& video) {
    video.onLoaded([this] { seen.push_back("video loaded"); });
    video.onFailedToLoad([this](const std::string& r) { seen.push_back("video failed " + r); });
    video.onOpened([this] { seen.push_back("video opened"); });
    video.onStarted([this] { seen.push_back("video started"); });
    video.onClosed([this] { seen.push_back("video closed"); });
    video.onRewarded([this](const Reward& r) {
      // std::to_string prints a floating amount with six decimals, hence the "1.000000" in the
      // expected strings.
      seen.push_back("video rewarded " + r.type + " " + std::to_string(r.amount));
    });
  }
};

using Seen = std::vector<std::string>;

TEST(AdService, EventsArriveOnlyFromPumpInTheOrderTheyHappen) {
  Bench b;
  auto ad = b.ads.createInterstitial("unit-i");
  b.record(*ad, "ad");
  auto video = b.ads.rewardedVideo();
  b.record(*video);

  // Sets the service's clock to 0, so the two loads requested next are due at 0.5.
  b.ads.pump(0.0);
  ad->load({});
  video->load({}, "unit-v");
  EXPECT_TRUE(b.seen.empty());
  b.ads.pump(0.49);
  EXPECT_TRUE(b.seen.empty()) << "a load takes 0.5 s by default";
  EXPECT_FALSE(ad->isLoaded());
  b.ads.pump(0.5);
  EXPECT_EQ(b.seen, (Seen{"ad loaded", "video loaded"}));
  EXPECT_TRUE(ad->isLoaded());

  b.seen.clear();
  video->show();
  EXPECT_TRUE(b.seen.empty()) << "never from inside the call";
  EXPECT_TRUE(b.ads.overlayActive());
  EXPECT_FALSE(video->isLoaded()) << "a shown video is spent";
  b.ads.pump(1.0);
  EXPECT_EQ(b.seen, (Seen{"video opened", "video started"}));
  ASSERT_TRUE(b.ads.overlay());
  // The video runs from the show at 0.5, not from the pump at 1.0 that reported it opened: 0.5 +
  // 5.0 - 1.0 leaves 4.5 s.
  EXPECT_DOUBLE_EQ(b.ads.overlay()->secondsLeft, 4.5);

  ad->show();  // another ad is on screen
  // The video ends at 0.5 + 5.0 = 5.5, so this pump falls just short and adds no event to the two
  // already seen.
  b.ads.pump(5.49);
  EXPECT_EQ(b.seen.size(), 2u);
  b.ads.pump(5.5);
  // The reward comes before the close, both from the same pump.
  EXPECT_EQ(b.seen, (Seen{"video opened", "video started", "video rewarded reward 1.000000",
                          "video closed"}));
  EXPECT_FALSE(b.ads.overlayActive());
  EXPECT_TRUE(ad->isLoaded()) << "the refused show left the interstitial loaded";
  // The refused show raises no event for the handlers, but the trace records it with the result
  // "busy".
  EXPECT_NE(b.out.str().find(
                R"("call":"show","format":"interstitial","unit":"unit-i","id":1,"result":"busy")"),
            std::string::npos)
      << b.out.str();
}

TEST(AdService, HandlersAddedTwiceRunTwiceAndWhatTheyCauseWaitsForTheNextPump) {
  Bench b;
  auto video = b.ads.rewardedVideo();
  int32_t loaded = 0;
  auto onLoaded = [&] {
    ++loaded;
    // Shows the video on the first run only. The second registration still runs and brings the
    // count to 2, although the video has been shown in between.
    if (loaded == 1) video->show();
  };
  video->onLoaded(onLoaded);
  video->onLoaded(onLoaded);
  video->onOpened([&] { b.seen.push_back("opened"); });
  video->load({}, "unit-v");
  b.ads.pump(0.5);
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(b.seen.empty()) << "the show from a handler is delivered by the next pump";
  // The same time again: the waiting event needs another pump, not more time.
  b.ads.pump(0.5);
  EXPECT_EQ(b.seen, (Seen{"opened"}));
}

TEST(AdService, FillDecidesEachCompletedLoadInTurn) {
  struct Case {
    std::string fill;
    std::string expected;  // one letter per load: y filled, n not
  };
  // Any other word than "all" or "none" here is a pattern that starts over at its end: "yyn" over
  // six loads gives y, y, n, y, y, n.
  for (const Case& c :
       {Case{"all", "yyyy"}, Case{"none", "nnnn"}, Case{"yyn", "yynyyn"}, Case{"ny", "nyny"}}) {
    LocalAdConfig config;
    config.fill = c.fill;
    // With no load time, the pump that follows each request completes it, so every turn of the
    // loop uses up one step of the pattern.
    config.loadSeconds = 0.0;
    Bench b(config);
    auto ad = b.ads.createInterstitial("unit-i");
    std::string got;
    ad->onLoaded([&] { got += 'y'; });
    ad->onFailedToLoad([&](const std::string& reason) {
      EXPECT_EQ(reason, "no fill");
      got += 'n';
    });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      ad->load({});
      // The turn's index serves as the time, so the clock moves forward by 1 s per load.
      b.ads.pump(static_cast<double>(i));
    }
    EXPECT_EQ(got, c.expected) << "fill " << c.fill;
  }
}

TEST(AdService, WithoutPlaceholdersOnlyTheRewardedVideoIsFilled) {
  for (const bool placeholders : {true, false}) {
    LocalAdConfig config;
    config.placeholders = placeholders;
    Bench b(config);
    auto banner = b.ads.createBanner("unit-b", AdSize::fullWidth(), BannerPosition::Bottom);
    auto ad = b.ads.createInterstitial("unit-i");
    b.record(*ad, "interstitial");
    b.record(*b.ads.rewardedVideo());
    banner->load({});
    // Shown before it has loaded, so the banner becomes visible in the pump that fills it, if it
    // is filled.
    banner->show();
    ad->load({});
    b.ads.rewardedVideo()->load({}, "unit-r");
    b.ads.pump(0.5);
    const Seen filled{"interstitial loaded", "video loaded"};
    const Seen empty{"interstitial failed no fill", "video loaded"};
    EXPECT_EQ(b.seen, placeholders ? filled : empty) << "placeholders " << placeholders;
    EXPECT_EQ(b.ads.visibleBanners().size(), placeholders ? 1u : 0u);
    // The video is loaded but never shown, so an overlay can only be the interstitial; without a
    // fill this show has no effect.
    ad->show();
    EXPECT_EQ(b.ads.overlay().has_value(), placeholders);
  }
}

TEST(AdService, EachPlaceholderSaysWhatItIs) {
  Bench b;
  auto banner = b.ads.createBanner("unit-b", AdSize::fullWidth(), BannerPosition::Bottom);
  banner->load({});
  banner->show();
  auto video = b.ads.rewardedVideo();
  video->load({}, "unit-r");
  b.ads.pump(0.5);
  ASSERT_EQ(b.ads.visibleBanners().size(), 1u);
  EXPECT_EQ(b.ads.visibleBanners()[0].text, "Placeholder banner: unit-b");
  video->show();
  ASSERT_TRUE(b.ads.overlay().has_value());
  EXPECT_EQ(b.ads.overlay()->title, "Placeholder video: a short wait, then you continue");
}

TEST(AdService, ScriptedOutcomesApplyToTheNextShownAdsInOrder) {
  Bench b;
  auto video = b.ads.rewardedVideo();
  b.record(*video);
  // Two outcomes are queued before any show, and each show takes the oldest one left.
  b.ads.scriptNextShow(ShowOutcome::Closed);
  b.ads.scriptNextShow(ShowOutcome::Watched);
  double t = 0.0;
  for (int32_t round = 0; round < 2; ++round) {
    video->load({}, "unit-v");
    // Each pump gets the time after the addition. The first round pumps at 0.5, 0.51 and 5.51, the
    // second at 6.01, 6.02 and 11.02; both last pumps lie just past the 5 s a full video takes
    // from its show.
    b.ads.pump(t += 0.5);
    video->show();
    b.ads.pump(t += 0.01);
    b.ads.pump(t += 5.0);
  }
  EXPECT_EQ(b.seen, (Seen{"video loaded", "video opened", "video started", "video closed",
                          "video loaded", "video opened", "video started",
                          "video rewarded reward 1.000000", "video closed"}));
  EXPECT_NE(
      b.out.str().find(R"("signal":"closed","format":"rewarded","unit":"unit-v","watched":false)"),
      std::string::npos);
}

TEST(AdService, ClosingFromTheWindowEndsTheAdWithoutReward) {
  Bench b;
  auto video = b.ads.rewardedVideo();
  b.record(*video);
  video->load({}, "unit-v");
  b.ads.pump(0.5);
  video->show();
  b.ads.pump(1.0);
  ASSERT_TRUE(b.ads.overlay());
  EXPECT_EQ(b.ads.overlay()->format, AdFormat::Rewarded);
  EXPECT_EQ(b.ads.overlay()->unitId, "unit-v");
  // Called at 1.0, long before the video's own end at 5.5. The overlay goes at once, while the
  // closed event waits for the next pump.
  b.ads.close();
  EXPECT_FALSE(b.ads.overlayActive());
  b.ads.pump(1.1);
  EXPECT_EQ(b.seen, (Seen{"video loaded", "video opened", "video started", "video closed"}));
}

TEST(AdService, BannerIsDrawnOnlyWhileShownAndLoaded) {
  Bench b;
  auto banner = b.ads.createBanner("unit-b", AdSize::fullWidth(), BannerPosition::Top);
  // The width stays 0, which stands for full width; only the height is filled in.
  EXPECT_EQ(banner->size().width, 0);
  EXPECT_GT(banner->size().height, 0) << "the service chooses the height";
  banner->load({});
  // Showing does not make an unloaded banner visible; it appears once the pump at 0.5 has
  // completed the load.
  banner->show();
  EXPECT_TRUE(b.ads.visibleBanners().empty());
  b.ads.pump(0.5);
  ASSERT_EQ(b.ads.visibleBanners().size(), 1u);
  EXPECT_EQ(b.ads.visibleBanners()[0].position, BannerPosition::Top);
  banner->hide();
  EXPECT_TRUE(b.ads.visibleBanners().empty());
  // Shown again first, so the empty list below is the work of destroy and not of the earlier hide.
  banner->show();
  banner->destroy();
  EXPECT_TRUE(b.ads.visibleBanners().empty());
}

TEST(AdService, DestroyedInterstitialGetsNoMoreEvents) {
  Bench b;
  auto ad = b.ads.createInterstitial("unit-i");
  b.record(*ad, "ad");
  ad->load({});
  // Destroyed while its load is still pending. The pump at 1.0 is past the due time of 0.5 and
  // must deliver nothing.
  ad->destroy();
  b.ads.pump(1.0);
  // Requests on a destroyed ad are ignored as well, so the later pump has nothing to report.
  ad->load({});
  ad->show();
  b.ads.pump(2.0);
  EXPECT_TRUE(b.seen.empty());
  EXPECT_FALSE(ad->isLoaded());
}

TEST(AdService, AHandlerErrorIsReportedAndTheOtherHandlersStillRun) {
  Bench b;
  auto ad = b.ads.createInterstitial("unit-i");
  // The failing handler is added first, so the second one runs only if the error is caught for
  // each handler separately.
  ad->onLoaded([] { throw std::runtime_error("no such object"); });
  bool second = false;
  ad->onLoaded([&] { second = true; });
  ad->load({});
  b.ads.pump(0.5);
  EXPECT_TRUE(second);
  EXPECT_NE(b.out.str().find(R"("event":"error")"), std::string::npos);
  EXPECT_NE(b.out.str().find("no such object"), std::string::npos);
}

TEST(AdService, AdsKeptPastTheServiceDoNothing) {
  std::shared_ptr<Interstitial> ad;
  std::shared_ptr<RewardedVideo> video;
  {
    // The bench and its service end with this block, while the shared pointers outside keep the
    // two ads alive.
    Bench b;
    ad = b.ads.createInterstitial("unit-i");
    video = b.ads.rewardedVideo();
  }
  // Each of these calls must return quietly without a service behind it, and the requested video
  // never counts as loaded.
  ad->load({});
  ad->show();
  ad->destroy();
  video->load({}, "unit-v");
  EXPECT_FALSE(video->isLoaded());
}

// Counts the frames in which the game saw the "Use" action.
class UseCounter final : public engine::Component {
  RS_COMPONENT(UseCounter)
 public:
  int32_t uses = 0;
  void onFrame() override {
    if (input().usePressed) ++uses;
  }
};

TEST(AdService, TheGameGetsNoInputWhileAFullScreenAdIsOnScreen) {
  // A 1 s video keeps the run short and puts its end between the two checks after the show.
  testing::AdTestWorld w({{"ads.videoLength", 1.0}});
  auto& counter = w.world().createObject("Counter").addComponent<UseCounter>();
  // The player taps in every frame; the taps arrive before the services' pump.
  w.world().onInput = [&w, pumpAsInARun = w.world().onInput] {
    w.world().input().usePressed = true;
    pumpAsInARun();
  };
  auto video = w.ads().rewardedVideo();
  video->load({}, "unit-v");
  w.seconds(0.5);
  const int32_t before = counter.uses;
  // 0.5 s is 30 frames, with one press counted in each.
  EXPECT_EQ(before, 30);
  video->show();
  // Half of the video's length, so the ad covers all of these frames and the count must not move.
  w.seconds(0.5);
  EXPECT_EQ(counter.uses, before);
  // Reaches 1.5 s after the show, about half a second past the video's end, which leaves frames in
  // which presses count again.
  w.seconds(1.0);
  EXPECT_GT(counter.uses, before) << "input comes back once the video has closed";
}

}  // namespace
}  // namespace rs::platform::ads
