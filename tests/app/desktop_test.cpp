// The executable as a desktop program, in a window under Xvfb: what it says
// on the terminal and keeps in its log, and links that cannot be opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/app/desktop_run.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/files.h"
#include "tests/render/render_test_support.h"

namespace rs::app {
namespace {

namespace fs = std::filesystem;
using testing::DesktopHome;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixtures' menu and first two levels, with the run's settings.
// With RS_DESKTOP_SHOTS=DIR a window's screenshot is also kept there, as
// desktop-NAME.png (how some of docs/screenshots are made).
void keepShot(const fs::path& png, const std::string& name) {
  if (const char* keep = std::getenv("RS_DESKTOP_SHOTS")) {
    fs::copy_file(png, fs::path(keep) / ("desktop-" + name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
}

fs::path menuContent(const std::string& name, const std::string& settingsJson = "{}") {
  test::ContentCopy copy(name, 3);
  copy.save();
  test::writeFile(copy.dir() / "settings.json", settingsJson);
  return copy.dir();
}

TEST(DesktopTerminal, LogLinesGoToTheLogFileNotTheTerminal) {
  REQUIRE_XVFB();
  DesktopHome home("quiet");
  const fs::path content = menuContent("quiet");
  const auto quiet = home.run("", {"--content", content.string(), "--frames", "10"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  const auto logged = quiet.events("log");
  ASSERT_FALSE(logged.empty()) << "the menu logs a line as it loads";
  const std::string line = logged.front()["message"];
  EXPECT_EQ(quiet.out, "");
  EXPECT_THAT(quiet.err, Not(HasSubstr(line)));
  ASSERT_TRUE(fs::exists(home.state() / "ringshot.log"));
  EXPECT_THAT(test::readFile(home.state() / "ringshot.log"), HasSubstr(line + "\n"));

  const auto verbose = home.run("", {"--content", content.string(), "--frames", "10", "--verbose"});
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_THAT(verbose.out, HasSubstr(line + "\n"));
  EXPECT_THAT(verbose.err, Not(HasSubstr(line)));
}

TEST(DesktopLinks, AnOpenerThatIsMissingOrFailsIsToldAndTheAddressKept) {
  REQUIRE_XVFB();
  struct Case {
    const char* opener;
    const char* why;  // in the log line; empty: the link opened
  };
  for (const Case c : {Case{"/nonexistent/opener", "No such file"},
                       Case{"/bin/false", "could not open it"}, Case{"/bin/true", ""}}) {
    SCOPED_TRACE(c.opener);
    DesktopHome home("link");
    const fs::path content =
        menuContent("link", R"({"links.social": "https://example.org/ringshot"})");
    const auto r =
        home.run("@3 click Bottom/Social\n", {"--content", content.string(), "--frames", "40"},
                 "1280x1024", {{"RINGSHOT_LINK_OPENER", c.opener}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.events("link").size(), 1u) << "the button was not clicked";
    std::string told;
    for (const auto& e : r.events("log")) {
      const std::string m = e["message"];
      if (m.starts_with("link not opened: ")) told = m;
    }
    if (*c.why == '\0') {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_THAT(told, HasSubstr("https://example.org/ringshot"));
      EXPECT_THAT(told, HasSubstr(c.why));
    }
  }
}

nlohmann::json readJson(const fs::path& file) {
  return nlohmann::json::parse(test::readFile(file));
}

TEST(DesktopWindow, FirstStartFillsTheDisplayAtNineBySixteenAndTheNextRestoresThePlace) {
  REQUIRE_XVFB();
  DesktopHome home("place");
  const fs::path content = menuContent("place");
  const fs::path prefs = home.config() / "preferences.json";
  // An OpenGL renderer makes the window anew: the place must hold through it.
  for (const char* renderer : {"software", "opengl"}) {
    SCOPED_TRACE(renderer);
    fs::remove(prefs);
    std::map<std::string, std::string> env{{"SDL_RENDER_DRIVER", renderer}};
    // The OpenGL driver keeps what it allocates until exit, which the leak
    // checker of a sanitizer build would take for the game's.
    if (std::string_view(renderer) == "opengl") env["ASAN_OPTIONS"] = "detect_leaks=0";
    const auto first =
        home.run("", {"--content", content.string(), "--frames", "5"}, "1280x800", env);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(prefs));
    // No window manager under Xvfb: the usable area is the whole screen.
    EXPECT_EQ(readJson(prefs)["window"],
              (nlohmann::json{{"x", 415}, {"y", 0}, {"width", 450}, {"height", 800}}));
  }

  struct Case {
    nlohmann::json saved;
    nlohmann::json restored;
  };
  for (const Case& c : {
           Case{{{"x", 20}, {"y", 30}, {"width", 300}, {"height", 560}},
                {{"x", 20}, {"y", 30}, {"width", 300}, {"height", 560}}},
           // On a display no longer there: centred on the one present.
           Case{{{"x", 3000}, {"y", 40}, {"width", 300}, {"height", 560}},
                {{"x", 490}, {"y", 120}, {"width", 300}, {"height", 560}}},
           // Taller than the display: as tall as it is.
           Case{{{"x", 0}, {"y", 0}, {"width", 600}, {"height", 1600}},
                {{"x", 0}, {"y", 0}, {"width", 600}, {"height", 800}}},
       }) {
    SCOPED_TRACE(c.saved.dump());
    test::writeFile(prefs, nlohmann::json{{"window", c.saved}}.dump());
    const auto again = home.run("", {"--content", content.string(), "--frames", "5"}, "1280x800");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readJson(prefs)["window"], c.restored);
  }
}

TEST(DesktopWindow, PreferencesSurviveARestartAndADamagedFileGivesTheDefaults) {
  REQUIRE_XVFB();
  DesktopHome home("prefs");
  const fs::path content = menuContent("prefs");
  const fs::path prefs = home.config() / "preferences.json";
  const fs::path store = home.dir() / "save.db";
  fs::create_directories(home.config());
  test::writeFile(prefs, R"({"sound": false, "largerText": true, "reducedMotion": true})");
  const std::vector<std::string> args{"--content", content.string(), "--frames",
                                      "5",         "--store",        store.string()};
  const auto kept = home.run("", args);
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err, "");
  const auto read = readJson(prefs);
  EXPECT_EQ(read["sound"], false);
  EXPECT_EQ(read["largerText"], true);
  EXPECT_EQ(read["reducedMotion"], true);
  EXPECT_EQ(read["vibration"], true);

  for (const char* damaged : {"{\"sound\": fals", "[1, 2]", R"({"sound": "no"})",
                              R"({"window": {"x": 1, "y": 2, "width": -5, "height": 9}})"}) {
    SCOPED_TRACE(damaged);
    test::writeFile(prefs, damaged);
    const auto r = home.run("", args);
    ASSERT_EQ(r.status, 0) << r.err;
    // One message naming the file; the defaults; the damaged file kept aside.
    EXPECT_THAT(r.err, HasSubstr(prefs.string() + ": "));
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(test::readFile(fs::path(prefs.string() + ".damaged")), damaged);
    EXPECT_EQ(readJson(prefs)["sound"], true);
    EXPECT_TRUE(fs::exists(store)) << "the save file is not touched";
  }
}

// The frame of the mute mark's last change in a run, and what it became.
std::optional<std::pair<int64_t, bool>> muteMark(const testing::WindowRun& r) {
  std::optional<std::pair<int64_t, bool>> last;
  for (const auto& e : r.events("enabled")) {
    if (e["object"] == "Bottom/Mute/Off") last = {e["frame"].get<int64_t>(), e["enabled"]};
  }
  return last;
}

TEST(DesktopWindow, AMuteIsTheSoundSettingAndHoldsFromTheNextStartsFirstFrame) {
  REQUIRE_XVFB();
  DesktopHome home("mute");
  const fs::path content = menuContent("mute");
  const fs::path prefs = home.config() / "preferences.json";
  const std::vector<std::string> args{"--content", content.string(), "--frames", "8"};
  const auto muting = home.run("@3 click Bottom/Mute\n", args);
  ASSERT_EQ(muting.status, 0) << muting.err;
  ASSERT_EQ(muting.events("audio_pause").size(), 1u);
  EXPECT_EQ(readJson(prefs)["sound"], false);

  // Muted before the menu is made: its mark shows in the first frame, and
  // the sound is off, not just the mark.
  std::vector<std::string> shot = args;
  shot.insert(shot.end(), {"--screenshot", (home.dir() / "muted.png").string()});
  const auto muted = home.run("", shot);
  keepShot(home.dir() / "muted.png", "muted-at-start");
  ASSERT_EQ(muted.status, 0) << muted.err;
  const auto pauses = muted.events("audio_pause");
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0]["paused"], true);
  EXPECT_EQ(pauses[0]["frame"], 0);
  EXPECT_EQ(muteMark(muted), std::make_optional(std::pair<int64_t, bool>{0, true}));

  // Pressed again, the sound is back, and so is it at the next start.
  const auto unmuting = home.run("@3 click Bottom/Mute\n", args);
  ASSERT_EQ(unmuting.status, 0) << unmuting.err;
  EXPECT_EQ(readJson(prefs)["sound"], true);
  const auto sounding = home.run("", args);
  EXPECT_TRUE(sounding.events("audio_pause").empty());
  EXPECT_EQ(muteMark(sounding), std::nullopt);
}

// The shipped level 1 failed by balls launched too close together: the
// ring flashes on the last tap, then the ball explodes on the one before it,
// the ring fades to broken and the end screen comes up, all in the 0.6 s
// after 5.97 s. The runs end on game time: a window's frames follow its
// clock, and a slow build's frames hold more of it.
TEST(DesktopWindow, ReducedMotionShowsNoBurstAndMakesTheFlashesStill) {
  REQUIRE_XVFB();
  DesktopHome home("motion");
  const std::string content = std::string(RS_SOURCE_DIR) + "/content";
  const std::string failing = "5.5 use\n5.6 use\n5.7 use\n5.8 use\n5.9 use\n";
  // Each from a fresh save: the failures counted in one would change the next's end screen.
  auto shot = [&](bool reduced, const std::string& seconds) {
    test::writeFile(home.config() / "preferences.json",
                    nlohmann::json{{"reducedMotion", reduced}}.dump());
    const fs::path png = home.dir() / ("shot_" + std::to_string(reduced) + "_" + seconds + ".png");
    const auto r = home.run(
        failing, {"--content", content, "--scene", "1", "--seconds", seconds, "--screenshot",
                  png.string(), "--store", (home.dir() / (png.stem().string() + ".db")).string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto made = r.events("instantiate");
    EXPECT_EQ(std::count_if(made.begin(), made.end(),
                            [](const auto& e) { return e["template"] == "explosion"; }),
              1);
    if (seconds == "6.05") keepShot(png, reduced ? "reduced-motion-on" : "reduced-motion-off");
    return render::testing::Picture::load(png);
  };
  // While the explosion lasts, and when it is over and the fade with it.
  const auto moving = shot(false, "6.05");
  const auto reduced = shot(true, "6.05");
  const auto reducedLater = shot(true, "6.7");
  const render::testing::Rgb burst = render::testing::hex(0xff5a5f);
  const int burstPixels = moving.count(0, 0, moving.width(), moving.height(), burst, 12);
  const int reducedPixels = reduced.count(0, 0, reduced.width(), reduced.height(), burst, 12);
  EXPECT_GT(burstPixels, reducedPixels + 200) << "the explosion's red ring is drawn";
  EXPECT_FALSE(moving.samePixels(reduced));
  // The broken ring's fade: with reduced motion its colour is the one it
  // ends with from the start, while without it is still on its way there.
  // (Only points well inside the ring are compared: where the ring stopped
  // differs a little from run to run.)
  for (const auto& [x, y] : {std::pair{270, 166}, std::pair{180, 257}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(render::testing::near(reduced.at(x, y), reducedLater.at(x, y), 2));
    EXPECT_GT(moving.at(x, y).r, reduced.at(x, y).r + 30);
  }
}

// The columns of [0, x1) x [y0, y1) where the picture is near white: how
// wide the bright text in it is drawn.
int brightWidth(const render::testing::Picture& p, int x1, int y0, int y1) {
  int left = p.width();
  int right = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < x1; ++x) {
      const render::testing::Rgb c = p.at(x, y);
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right < left ? 0 : right - left + 1;
}

// The game's own texts, larger with the setting: the menu's title, a
// level's HUD, an end screen. What is not text is drawn as it was.
TEST(DesktopWindow, LargerTextDrawsTheGamesOwnTextsLarger) {
  REQUIRE_XVFB();
  DesktopHome home("larger");
  const std::string content = std::string(RS_SOURCE_DIR) + "/content";
  struct Screen {
    const char* name;
    std::vector<std::string> args;
    std::string script;
  };
  // The end screen: level 1 failed by balls launched too close together.
  const std::vector<Screen> screens{
      {"menu", {"--frames", "10"}, ""},
      {"hud-12", {"--scene", "12", "--seconds", "1"}, ""},
      {"failed-1",
       {"--scene", "1", "--seconds", "7"},
       "5.5 use\n5.6 use\n5.7 use\n5.8 use\n5.9 use\n"},
  };
  std::map<std::string, render::testing::Picture> shots;
  for (const Screen& screen : screens) {
    for (const bool larger : {false, true}) {
      const std::string name =
          std::string("larger-text-") + (larger ? "on-" : "off-") + screen.name;
      SCOPED_TRACE(name);
      test::writeFile(home.config() / "preferences.json",
                      nlohmann::json{{"largerText", larger}}.dump());
      const fs::path png = home.dir() / (name + ".png");
      std::vector<std::string> args{"--content",    content,
                                    "--screenshot", png.string(),
                                    "--store",      (home.dir() / (name + ".db")).string()};
      args.insert(args.end(), screen.args.begin(), screen.args.end());
      const auto r = home.run(screen.script, args);
      ASSERT_EQ(r.status, 0) << r.err;
      keepShot(png, name);
      shots.emplace(name, render::testing::Picture::load(png));
    }
  }
  const auto& menuOff = shots.at("larger-text-off-menu");
  const auto& menuOn = shots.at("larger-text-on-menu");
  // The title, "ringshot", across the top (left of the window's gear), as
  // far as the top of the screen leaves room.
  EXPECT_GT(brightWidth(menuOn, 470, 0, 80), brightWidth(menuOff, 470, 0, 80) * 21 / 20);
  // The skins' row holds no text: the same pixels.
  for (int x = 0; x < menuOn.width(); x += 3) {
    for (int y = 770; y < 830; y += 3) {
      ASSERT_TRUE(render::testing::near(menuOn.at(x, y), menuOff.at(x, y), 0)) << x << "," << y;
    }
  }
  // The level's number over its HUD.
  EXPECT_GT(brightWidth(shots.at("larger-text-on-hud-12"), 540, 0, 48),
            brightWidth(shots.at("larger-text-off-hud-12"), 540, 0, 48) * 21 / 20);
  EXPECT_FALSE(
      shots.at("larger-text-on-failed-1").samePixels(shots.at("larger-text-off-failed-1")));
}

TEST(DesktopWindow, APauseFreezesTheCountdownUntilItIsResumed) {
  REQUIRE_XVFB();
  DesktopHome home("pause");
  // A timed level; the pause key pressed at 1 s, again 60 frames later.
  const auto r = home.run("1.0 key down p\n@70 key up p\n@125 key down p\n@126 key up p\n",
                          {"--content", std::string(RS_SOURCE_DIR) + "/content", "--scene", "10",
                           "--frames", "200", "--store", (home.dir() / "save.db").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto paused = r.events("pause");
  const auto resumed = r.events("resume");
  ASSERT_EQ(paused.size(), 1u);
  ASSERT_EQ(resumed.size(), 1u);
  const int64_t from = paused[0]["frame"];
  const int64_t to = resumed[0]["frame"];
  EXPECT_EQ(to, 125);
  std::string before;
  std::string after;
  for (const auto& e : r.events("text")) {
    if (e["object"] != "TimeText") continue;
    const int64_t f = e["frame"];
    EXPECT_FALSE(f > from && f <= to) << "the countdown ran while paused: " << e.dump();
    if (f <= from) before = e["text"];
    if (f > to && after.empty()) after = e["text"];
  }
  // Game time stood still across the pause, and the countdown goes on from there.
  EXPECT_EQ(paused[0]["time"], resumed[0]["time"]);
  EXPECT_NE(before, "");
  EXPECT_NE(after, "");
  EXPECT_LE(after, before) << "Time Left counts down";
}

}  // namespace
}  // namespace rs::app
