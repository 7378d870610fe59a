// A desktop window has no ad network behind it: with the default settings the
// first ten levels show no banner and no interstitial, while the trace still
// shows the advertising manager asking for them. The ads.placeholders setting
// brings the placeholder views back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/kit/content_copy.h"
#include "tests/kit/files.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;
using testing::Picture;

fs::path shippedContent() {
  return fs::path(RS_SOURCE_DIR) / "content";
}

struct WindowRun {
  testing::Outcome outcome;
  Picture shot;
  std::vector<nlohmann::json> ads;  // the "ad" events of the trace
  int32_t lastDeath = 0;            // the last "death" stored
};

// Every level is open, so that the menu's buttons lead to any of them.
std::map<std::string, int32_t> allOpen() {
  std::map<std::string, int32_t> ints{{"yuklulevel", 11}};
  for (int32_t n = 1; n <= 10; ++n) ints[std::to_string(n)] = 1;
  return ints;
}

// From the menu (the advertising manager is made with the run, after the
// start scene: a level started directly shows no banner) into a level, at
// a game time, as the taps after it.
std::string openLevel(int32_t level) {
  return "0.2 click Levels/" + std::to_string(level) + "\n";
}

WindowRun runWindow(const fs::path& content, const std::string& script, int32_t frames,
                    const std::string& name, std::map<std::string, int32_t> seed) {
  WindowRun w;
  const fs::path dir = test::freshDir("window-ads-" + name);
  const fs::path png = dir / "shot.png";
  const fs::path input = dir / "play.input";
  const fs::path trace = dir / "trace.jsonl";
  const fs::path store = dir / "save.db";
  std::ofstream(input) << script;
  test::seedStore(store, seed);
  const std::string firstDisplay = std::to_string(100 + getpid() % 800);
  w.outcome = testing::run({"timeout",
                            "120",
                            "xvfb-run",
                            "-a",
                            "-n",
                            firstDisplay,
                            "-s",
                            "-screen 0 1280x1024x24",
                            RS_RINGSHOT_EXE,
                            "--content",
                            content.string(),
                            "--scene",
                            "0",
                            "--input",
                            input.string(),
                            "--frames",
                            std::to_string(frames),
                            "--screenshot",
                            png.string(),
                            "--store",
                            store.string(),
                            "--trace",
                            trace.string()},
                           {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
  if (fs::exists(png)) w.shot = Picture::load(png);
  for (auto& e : test::readJsonLines(trace)) {
    if (e["event"] == "store" && e["key"] == "death") w.lastDeath = e["value"];
    if (e["event"] == "ad") w.ads.push_back(std::move(e));
  }
  fs::remove_all(dir);
  return w;
}

size_t countAds(const WindowRun& w, const std::string& key, const std::string& value,
                const std::string& format) {
  size_t n = 0;
  for (const auto& e : w.ads) {
    if (e.value(key, "") == value && e.value("format", "") == format) ++n;
  }
  return n;
}

// Pixels of the banner's colour in the bottom strip where a banner is drawn.
int bannerPixels(const Picture& p) {
  return p.count(0, p.height() - p.height() / 14, p.width(), p.height(), {237, 240, 245}, 6);
}

#define REQUIRE_XVFB()                                                                   \
  if (!testing::onPath("xvfb-run")) {                                                    \
    GTEST_SKIP() << "xvfb-run is missing (Debian packages xvfb, xauth): no window test"; \
  }

TEST(WindowAds, TheFirstTenLevelsShowNoBannerAndNoInterstitialByDefault) {
  REQUIRE_XVFB();
  for (int32_t level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const WindowRun w = runWindow(shippedContent(), openLevel(level), 120, "level", allOpen());
    ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
    // The manager asks as the Parts say...
    EXPECT_EQ(countAds(w, "call", "show", "banner"), 1u);
    EXPECT_GE(countAds(w, "call", "load", "interstitial"), 1u);
    // ... and the service answers as a network with nothing to show.
    EXPECT_EQ(countAds(w, "signal", "failed_to_load", "banner"), 1u);
    EXPECT_EQ(countAds(w, "signal", "loaded", "banner"), 0u);
    EXPECT_EQ(countAds(w, "signal", "loaded", "interstitial"), 0u);
    EXPECT_EQ(countAds(w, "signal", "loaded", "rewarded"), 1u) << "the continue stays";
    ASSERT_GT(w.shot.width(), 0) << "no screenshot";
    EXPECT_LT(bannerPixels(w.shot), w.shot.width()) << "a banner is drawn";
  }
}

TEST(WindowAds, TheFifthFailureAsksForAnInterstitialAndNoneIsShown) {
  REQUIRE_XVFB();
  // Two balls close together on level 2: the second meets the first one's pin.
  // The taps are 0.07 s apart: a scripted window plays them in the frames a
  // headless run would, where a loaded machine's long frames once merged
  // them or spread them apart (and both balls stuck).
  auto seed = allOpen();
  seed["death"] = 4;
  const WindowRun w =
      runWindow(shippedContent(), openLevel(2) + "1.74 use\n1.81 use\n", 300, "fifth", seed);
  ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
  ASSERT_EQ(w.lastDeath, 5) << "the level did not fail";
  EXPECT_EQ(countAds(w, "signal", "opened", "interstitial"), 0u);
  EXPECT_EQ(countAds(w, "call", "show", "interstitial"), 0u);
}

TEST(WindowAds, ThePlaceholdersSettingBringsTheBannerBack) {
  REQUIRE_XVFB();
  const fs::path content = test::freshDir("window-ads-placeholders");
  fs::create_symlink(shippedContent() / "build.json", content / "build.json");
  for (const char* folder : {"scenes", "templates", "sounds"}) {
    fs::create_directory_symlink(shippedContent() / folder, content / folder);
  }
  test::writeFile(content / "settings.json", "{\"ads.placeholders\": true}\n");
  const WindowRun w = runWindow(content, openLevel(2), 120, "on", allOpen());
  ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
  EXPECT_EQ(countAds(w, "signal", "loaded", "banner"), 1u);
  EXPECT_GE(countAds(w, "signal", "loaded", "interstitial"), 1u);
  ASSERT_GT(w.shot.width(), 0);
  EXPECT_GT(bannerPixels(w.shot), w.shot.width()) << "no banner drawn";
  fs::remove_all(content);
}

}  // namespace
}  // namespace rs::render
