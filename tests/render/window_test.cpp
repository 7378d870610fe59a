// The real executable in a window under Xvfb, with the software renderer:
// its screenshot has the level's pixels, the same as a headless one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit/files.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;
using testing::Picture;

constexpr const char* kNoShot =
    "the window saved no screenshot (the command line's --screenshot goes to "
    "WindowOptions::screenshot in app/main.cpp) ";

struct Shot {
  testing::Outcome outcome;
  fs::path png;
  std::string trace;
};

Shot runRingshot(bool window, const std::string& name) {
  Shot shot;
  shot.png = testing::scratch(name + ".png");
  const fs::path script = testing::scratch(name + ".input");
  const fs::path store = testing::scratch(name + ".db");
  const fs::path trace = testing::scratch(name + ".trace");
  std::ofstream(script) << "# one tap, as a player would\n@2 use\n";
  std::vector<std::string> args;
  if (window) {
    // Tests may run side by side: each looks for a free display from its own start.
    const std::string firstDisplay = std::to_string(100 + getpid() % 800);
    args = {"timeout",      "120",        "xvfb-run", "-a",
            "-n",           firstDisplay, "-s",       "-screen 0 1280x1024x24",
            RS_RINGSHOT_EXE};
  } else {
    args = {RS_RINGSHOT_EXE, "--headless"};
  }
  for (const std::string& a :
       {std::string("--content"), testing::fieldFixture().string(), std::string("--scene"),
        std::string("1"), std::string("--input"), script.string(), std::string("--frames"),
        std::string("20"), std::string("--screenshot"), shot.png.string(), std::string("--store"),
        store.string(), std::string("--trace"), trace.string()}) {
    args.push_back(a);
  }
  shot.outcome =
      testing::run(args, {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
  shot.trace = test::readFile(trace);
  for (const fs::path& p : {script, store, trace}) fs::remove(p);
  fs::remove(fs::path(store.string() + "-wal"));
  fs::remove(fs::path(store.string() + "-shm"));
  return shot;
}

#define REQUIRE_XVFB()                                                                   \
  if (!testing::onPath("xvfb-run")) {                                                    \
    GTEST_SKIP() << "xvfb-run is missing (Debian packages xvfb, xauth): no window test"; \
  }

TEST(WindowScreenshot, TheWindowDrawsTheLevelAndPlaysTheScript) {
  REQUIRE_XVFB();
  const Shot shot = runRingshot(true, "window");
  ASSERT_EQ(shot.outcome.status, 0) << shot.outcome.err;
  ASSERT_TRUE(fs::exists(shot.png)) << kNoShot << shot.outcome.err;
  testing::expectFieldLevel(Picture::load(shot.png));
  EXPECT_NE(shot.trace.find("{\"frame\":2,"), std::string::npos);
  EXPECT_NE(shot.trace.find("\"event\":\"input\",\"action\":\"use\""), std::string::npos)
      << "the input script did not run in the window:\n"
      << shot.trace;
  fs::remove(shot.png);
}

TEST(WindowScreenshot, IsPixelForPixelTheHeadlessOne) {
  REQUIRE_XVFB();
  const Shot window = runRingshot(true, "same_window");
  const Shot headless = runRingshot(false, "same_headless");
  ASSERT_EQ(window.outcome.status, 0) << window.outcome.err;
  ASSERT_EQ(headless.outcome.status, 0) << headless.outcome.err;
  ASSERT_TRUE(fs::exists(window.png)) << kNoShot << window.outcome.err;
  const Picture a = Picture::load(window.png);
  const Picture b = Picture::load(headless.png);
  ASSERT_EQ(a.width(), 540);
  EXPECT_TRUE(a.samePixels(b));
  fs::remove(window.png);
  fs::remove(headless.png);
}

// The window's first picture is the menu after one tick of game time, as a
// headless run's first frame is: no more, however long the window took to
// open, and no less, though the loop no longer waits a tick to begin.
TEST(WindowScreenshot, TheFirstFramePlaysOneTick) {
  REQUIRE_XVFB();
  const fs::path dir = testing::scratch("first_tick");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string firstDisplay = std::to_string(100 + getpid() % 800);
  const testing::Outcome o = testing::run(
      {"timeout", "120", "xvfb-run", "-a", "-n", firstDisplay, "-s", "-screen 0 1280x1024x24",
       RS_RINGSHOT_EXE, "--content", (fs::path(RS_SOURCE_DIR) / "content").string(), "--scene", "0",
       "--frames", "1", "--store", (dir / "save.db").string(), "--trace",
       (dir / "trace.jsonl").string()},
      {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
  ASSERT_EQ(o.status, 0) << o.err;
  double last = -1.0;
  for (const auto& e : test::readJsonLines(dir / "trace.jsonl")) {
    if (e.contains("time")) last = std::max(last, e["time"].get<double>());
  }
  fs::remove_all(dir);
  EXPECT_DOUBLE_EQ(last, 0.003333);
}

// The scenes after the start scene are checked while the game runs; a fault
// in one ends the window run as one at start would: one line, exit status 2.
TEST(WindowScreenshot, AFaultInALaterSceneEndsTheRunWithItsMessage) {
  REQUIRE_XVFB();
  const fs::path content = testing::scratch("later_fault");
  fs::remove_all(content);
  fs::copy(testing::fieldFixture(), content, fs::copy_options::recursive);
  std::ofstream(content / "scenes" / "controls.json", std::ios::trunc)
      << R"({"objects": [{"name": "Label", "components": [{"class": "Text", "sise": 1}]}]})";
  const std::string firstDisplay = std::to_string(100 + getpid() % 800);
  const testing::Outcome o =
      testing::run({"timeout", "120", "xvfb-run", "-a", "-n", firstDisplay, "-s",
                    "-screen 0 1280x1024x24", RS_RINGSHOT_EXE, "--content", content.string(),
                    "--scene", "1", "--frames", "30", "--store", (content / "save.db").string()},
                   {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
  fs::remove_all(content);
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line:\n" << o.err;
  EXPECT_NE(o.err.find("controls.json"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("\"sise\""), std::string::npos) << o.err;
}

}  // namespace
}  // namespace rs::render
