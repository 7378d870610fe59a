/*
 * Plays a script in the built executable on a virtual display and hands back its exit status,
 * output and trace for a test to check. Each home is a fresh temporary directory, deleted with its
 * object. Runs in one home share its config, state and data folders, so a later run sees what an
 * earlier one saved, while the script and trace are replaced each time.
 */
#include "tests/app/desktop_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/kit/files.h"
#include "tests/kit/process.h"

namespace rs::app::testing {

namespace fs = std::filesystem;

std::vector<nlohmann::json> WindowRun::events(const std::string& kind) const {
  std::vector<nlohmann::json> found;
  for (const auto& e : trace) {
    if (e.value("event", "") == kind) found.push_back(e);
  }
  return found;
}

DesktopHome::DesktopHome(const std::string& name) {
  // The process id keeps concurrent test processes apart, the counter keeps homes within one
  // process apart.
  static std::atomic<int> counter{0};
  dir_ = fs::path(::testing::TempDir()) /
         ("rs_desk_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name);
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

DesktopHome::~DesktopHome() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

WindowRun DesktopHome::run(const std::string& script, const std::vector<std::string>& args,
                           const std::string& screen,
                           const std::map<std::string, std::string>& env) const {
  const fs::path input = dir_ / "play.txt";
  const fs::path trace = dir_ / "trace.jsonl";
  std::ofstream(input) << script;
  // Without this, a run that dies before writing its trace would return the previous run's events.
  fs::remove(trace);
  // Tests may run side by side: each looks for a free display from its own start.
  const std::string firstDisplay = std::to_string(100 + getpid() % 800);
  // A hung run is ended after 120 seconds, and timeout then exits with 124 itself.
  std::vector<std::string> argv{"timeout",
                                "120",
                                "xvfb-run",
                                "-a",
                                "-n",
                                firstDisplay,
                                "-s",
                                "-screen 0 " + screen + "x24",
                                RS_RINGSHOT_EXE,
                                "--input",
                                input.string(),
                                "--trace",
                                trace.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> vars{{"SDL_AUDIODRIVER", "dummy"},
                                          {"SDL_RENDER_DRIVER", "software"},
                                          {"HOME", dir_.string()},
                                          {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                          {"XDG_STATE_HOME", (dir_ / "state").string()},
                                          {"XDG_DATA_HOME", (dir_ / "data").string()}};
  // The caller's values win: SDL_RENDER_DRIVER=opengl replaces software here.
  for (const auto& [k, v] : env) vars[k] = v;
  const test::ProcessResult p = test::runProcess(argv, {.env = vars, .keepOut = true});
  WindowRun r{p.exited ? p.code : -1, p.out, p.err, {}};
  // With no trace file the stream is empty, so the result has no events but keeps its status and
  // output.
  std::istringstream lines(fs::exists(trace) ? test::readFile(trace) : std::string());
  for (std::string line; std::getline(lines, line);) {
    // A line cut short makes parse throw.
    if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
  }
  return r;
}

bool haveXvfb() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Empty PATH entries are skipped.
    if (!dir.empty() && access((fs::path(dir) / "xvfb-run").c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace rs::app::testing
