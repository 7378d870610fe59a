// The desktop's link opener: the address reaches the opener as one argument,
// unchanged, and no shell reads it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/world.h"
#include "platform/device/local_device.h"
#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

TEST(LinkOpener, AnAddressWithShellMetacharactersIsOneUnchangedArgument) {
  const auto dir = freshDir("opener");
  const auto argsFile = dir / "args.txt";
  const auto doneFile = dir / "done";
  const auto opener = dir / "opener.sh";
  {
    // Writes its argument count and each argument on a line of its own.
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
           << "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
           << argsFile.string() << "'\n"
           << "touch '" << doneFile.string() << "'\n";
  }
  ::chmod(opener.c_str(), 0755);
  const auto planted = dir / "planted";
  const std::string address = "https://example.org/a b?x=1&y=$(touch " + planted.string() +
                              ");touch " + planted.string() + " | `touch " + planted.string() +
                              "` > " + planted.string() + " 'q\" *";

  engine::World world({.logToStderr = false});
  std::ostringstream trace;
  world.trace().open(&trace);
  platform::LocalDevice device(world, opener.string());
  device.openLink(address);

  // The opener runs on its own; wait for it to finish.
  for (int i = 0; i < 500 && !std::filesystem::exists(doneFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(doneFile)) << "the opener never ran";
  EXPECT_EQ(readFile(argsFile), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(planted)) << "something read the address as commands";
  EXPECT_NE(trace.str().find("\"event\":\"link\""), std::string::npos);
}

}  // namespace
}  // namespace rs::test
