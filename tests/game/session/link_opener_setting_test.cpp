// The session's services: a window run opens the menu's links with the
// player's opener (RINGSHOT_LINK_OPENER), a headless run only records them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/session/session.h"
#include "platform/device/device.h"
#include "platform/device/local_device.h"
#include "tests/kit/files.h"

namespace rs::test {
namespace {

// The run's services give a window run the player's opener (the environment)
// and a headless run a device that records links only.
TEST(LinkOpener, AWindowRunOpensLinksWithThePlayersOpenerAHeadlessRunOnlyRecordsThem) {
  const auto dir = freshDir("opener-services");
  const auto opener = dir / "opener.sh";
  const auto opened = dir / "opened.txt";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
  }
  ::chmod(opener.c_str(), 0755);
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    game::SessionOptions options;
    options.world.simulatedRealTime = !window;
    ::setenv(platform::kLinkOpenerVariable, opener.string().c_str(), 1);
    {
      game::Session session(std::move(options));
      session.services().device().openLink(window ? "https://example.org/window"
                                                  : "https://example.org/headless");
    }
    for (int i = 0; window && i < 500 && !std::filesystem::exists(opened); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ::unsetenv(platform::kLinkOpenerVariable);
  EXPECT_EQ(readFile(opened), "https://example.org/window\n");
}

}  // namespace
}  // namespace rs::test
