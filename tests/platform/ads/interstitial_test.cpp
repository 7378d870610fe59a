// The advertising manager's interstitial: shown at once, or the moment it
// loads within 2.5 s of real time, re-requested after its deadline and after
// every close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/advertising_manager.h"
#include "tests/platform/ads/ad_test_world.h"

namespace rs::platform::ads {
namespace {

using testing::AdTestWorld;
using testing::Json;

// Successful shows (a refused show has a "result").
std::vector<Json> shows(const AdTestWorld& w) {
  std::vector<Json> out;
  for (auto& e : w.calls("show", "interstitial")) {
    if (!e.contains("result")) out.push_back(e);
  }
  return out;
}

TEST(AdInterstitial, ShownAtOnceWhenLoaded) {
  AdTestWorld w;
  w.startScene(0);
  w.seconds(1.0);
  ASSERT_TRUE(w.advertising().IsInterstitialLoaded());
  w.advertising().ShowInterstitial();
  EXPECT_EQ(shows(w).size(), 1u) << "within the call";
  EXPECT_TRUE(w.ads().overlayActive());
  EXPECT_EQ(w.world().routineCount(), 0u) << "nothing waits";
}

TEST(AdInterstitial, ALateLoadIsShownTheMomentItArrivesWithinTheWait) {
  struct Case {
    double loadTime;
    bool shown;
  };
  for (const Case& c : {Case{1.0, true}, Case{2.4, true}, Case{2.6, false}, Case{3.0, false}}) {
    AdTestWorld w({{"ads.loadTime", c.loadTime}});
    w.startScene(0);
    w.frames(1);  // the manager requested its interstitial in this frame
    const double calledAt = w.world().realTime();
    w.advertising().ShowInterstitial();
    EXPECT_TRUE(shows(w).empty());
    w.seconds(3.5);  // long enough to load, too short for the one after a close
    const auto loaded = w.signals("loaded", "interstitial");
    ASSERT_EQ(loaded.size(), 1u) << "load time " << c.loadTime;
    ASSERT_EQ(shows(w).size(), c.shown ? 1u : 0u) << "load time " << c.loadTime;
    if (c.shown) {
      EXPECT_EQ(shows(w)[0]["frame"], loaded[0]["frame"]) << "shown in the frame it loaded";
      EXPECT_LE(shows(w)[0]["time"].get<double>(), calledAt + 2.5 + 1e-6);
    }
    EXPECT_EQ(w.world().routineCount(), 0u) << "the wait has ended";
  }
}

TEST(AdInterstitial, ALaterCallCancelsTheEarlierWait) {
  // The first call waits; the second shows the interstitial the moment it has
  // loaded, before the first wait looks. The close asks for the next one, which
  // loads while the first wait would still be running: it must not be shown.
  AdTestWorld w({{"ads.loadTime", 1.0}, {"ads.interstitialLength", 0.25}});
  w.startScene(0);
  w.frames(1);
  w.advertising().ShowInterstitial();
  bool second = false;
  w.afterPump = [&] {
    if (!second && w.advertising().IsInterstitialLoaded()) {
      second = true;
      w.advertising().ShowInterstitial();
    }
  };
  w.seconds(2.0);
  ASSERT_TRUE(second);
  w.afterPump = nullptr;
  ASSERT_EQ(w.calls("create", "interstitial").size(), 2u) << "the close asked for the next one";
  w.seconds(2.0);
  ASSERT_EQ(w.signals("loaded", "interstitial").size(), 2u);
  EXPECT_LT(w.signals("loaded", "interstitial")[1]["time"].get<double>(), 2.5)
      << "the next one loaded while the first wait would still run";
  EXPECT_EQ(shows(w).size(), 1u);
  EXPECT_EQ(w.world().routineCount(), 0u);
}

TEST(AdInterstitial, AfterItsDeadlineAnUnloadedRequestIsReplaced) {
  AdTestWorld w({{"ads.fill", "none"}});
  w.startScene(0);
  w.seconds(5.0);
  ASSERT_EQ(w.signals("failed_to_load", "interstitial").size(), 1u);
  w.advertising().ShowInterstitial();
  w.seconds(3.0);
  EXPECT_EQ(w.calls("create", "interstitial").size(), 1u) << "before the deadline: no new request";
  EXPECT_TRUE(shows(w).empty());

  w.seconds(2.1);  // more than 10 s since the request
  w.ads().setFill("all");
  w.advertising().ShowInterstitial();
  EXPECT_EQ(w.story("interstitial"),
            (std::vector<std::string>{"call create", "call load", "signal failed_to_load",
                                      "call destroy", "call create", "call load"}));
  w.seconds(1.0);
  EXPECT_EQ(shows(w).size(), 1u) << "the new request loaded within the wait";
  EXPECT_EQ(shows(w)[0]["id"], w.calls("create", "interstitial")[1]["id"]);
}

TEST(AdInterstitial, EveryCloseRequestsTheNextOne) {
  AdTestWorld w;
  w.startScene(0);
  for (int32_t round = 1; round <= 3; ++round) {
    w.seconds(1.0);
    ASSERT_TRUE(w.advertising().IsInterstitialLoaded()) << "round " << round;
    w.advertising().ShowInterstitial();
    ASSERT_TRUE(w.runUntil([&] { return !w.ads().overlayActive(); }));
    w.frames(1);
  }
  const auto creates = w.calls("create", "interstitial");
  ASSERT_EQ(creates.size(), 4u);
  EXPECT_EQ(w.signals("closed", "interstitial").size(), 3u);
  // After each close: the spent one goes, a new one is created and requested.
  const auto events = w.adEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].value("signal", "") != "closed") continue;
    ASSERT_LT(i + 3, events.size());
    EXPECT_EQ(events[i + 1]["call"], "destroy");
    EXPECT_EQ(events[i + 1]["id"], events[i]["id"]);
    EXPECT_EQ(events[i + 2]["call"], "create");
    EXPECT_EQ(events[i + 3]["call"], "load");
  }
}

TEST(AdInterstitial, LoadInterstitialKeepsALoadedOne) {
  AdTestWorld w;
  w.startScene(0);
  w.seconds(1.0);
  w.advertising().LoadInterstitial();
  w.advertising().LoadInterstitial();
  EXPECT_EQ(w.calls("create", "interstitial").size(), 1u);
  EXPECT_TRUE(w.advertising().IsInterstitialLoaded());
}

}  // namespace
}  // namespace rs::platform::ads
