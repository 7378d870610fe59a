#pragma once

// Runs the built executable in a window under Xvfb (software renderer, no
// sound card) with a home of its own, so that what it keeps in the user's
// folders (preferences, log, save file) is the test's to read and change.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::app::testing {

struct WindowRun {
  int status = -1;  // exit status, or -1 when the process did not exit by itself
  std::string out;
  std::string err;
  std::vector<nlohmann::json> trace;

  std::vector<nlohmann::json> events(const std::string& kind) const;
};

class DesktopHome {
 public:
  explicit DesktopHome(const std::string& name);
  ~DesktopHome();
  DesktopHome(const DesktopHome&) = delete;
  DesktopHome& operator=(const DesktopHome&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path config() const { return dir_ / "config" / "ringshot"; }
  std::filesystem::path state() const { return dir_ / "state" / "ringshot"; }
  std::filesystem::path data() const { return dir_ / "data" / "ringshot"; }

  // ringshot in a window of an Xvfb screen of `screen` ("1280x1024"), the
  // input script's text played, the trace kept; `args` come after those.
  WindowRun run(const std::string& script, const std::vector<std::string>& args,
                const std::string& screen = "1280x1024",
                const std::map<std::string, std::string>& env = {}) const;

 private:
  std::filesystem::path dir_;
};

bool haveXvfb();

#define REQUIRE_XVFB()                                                                   \
  if (!::rs::app::testing::haveXvfb()) {                                                 \
    GTEST_SKIP() << "xvfb-run is missing (Debian packages xvfb, xauth): no window test"; \
  }

}  // namespace rs::app::testing
