// Sudden death: the real game, playing with a save file, killed with SIGKILL
// at random moments, over and over on the same file. Every time the file
// opens as it is, passes SQLite's integrity check and holds every write the
// game made before the kill.
//
// The trace goes to a pseudo-terminal, so that the C library writes it out
// line by line: a store write is committed before its trace line is written,
// so every traced write was acknowledged, and at most one acknowledged write
// (the last, killed between its commit and its line) is missing from it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/key_value_store.h"
#include "tests/engine/sqlite_integrity.h"
#include "tests/robustness/game_process.h"

extern char** environ;

namespace rs::test {
namespace {

namespace fs = std::filesystem;

struct Written {
  bool isFloat = false;
  nlohmann::json value;
};

// One game run killed after `delay`: the complete trace lines it wrote, and
// whether it was still running when the signal came.
// The shipped content with the menu and its first five levels in the build
// list: the game checks the rest of a long build list one scene a frame in its
// first frames, which under the sanitizers would take up most of the time
// before a kill, and what is tested here is the save file.
// RS_SUDDEN_DEATH_CONTENT=full plays the shipped content as it is, the hundred levels in its
// build list (the documented long run, docs/reliability.md).
bool fullContent() {
  const char* which = std::getenv("RS_SUDDEN_DEATH_CONTENT");
  return which != nullptr && std::string(which) == "full";
}

int32_t fromEnvironment(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::max(1, std::atoi(text));
}

// The content the runs play: the shipped content with its first levels
// (shared with the other fault tests), or all of it for the long run.
fs::path shortContent() {
  return fullContent() ? fs::path(RS_SOURCE_DIR) / "content" : shortShippedContent();
}

struct KilledRun {
  std::vector<std::string> lines;
  bool killed = false;
  std::string error;
};

// Opens a pseudo-terminal in raw mode: no CR added, nothing echoed.
bool openTerminal(int& master, int& slave) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave < 0) return false;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  return tcsetattr(slave, TCSANOW, &raw) == 0;
}

KilledRun runAndKill(const fs::path& dir, const fs::path& store, std::chrono::microseconds delay) {
  KilledRun run;
  int master = -1;
  int slave = -1;
  if (!openTerminal(master, slave)) {
    run.error = "no pseudo-terminal";
    return run;
  }
  const fs::path errFile = dir / "stderr.txt";
  std::vector<std::string> args{ringshotExe(), "--headless", "--content", shortContent().string(),
                                "--scene", "1", "--input", (dir / "play.txt").string(),
                                // The most frames the command line takes, far more than a kill's
                                // longest delay sees played: the run always ends by the kill.
                                "--frames", "100000000", "--store", store.string(), "--trace", "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, slave, 1);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addclose(&actions, master);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(slave);
  if (spawned != 0) {
    close(master);
    run.error = "cannot start " + args[0];
    return run;
  }

  std::string text;
  std::thread reader([&] {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        text.append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the game's side is closed
      }
    }
  });
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  reader.join();
  close(master);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!run.killed) {
    std::ostringstream err;
    err << "the game ended by itself before the kill (status " << status << ")";
    run.error = err.str();
  }
  // A line cut by the kill has no newline yet: it is no part of the trace.
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;
    run.lines.push_back(line);
  }
  return run;
}

// The last traced write of every key.
std::map<std::string, Written> lastWrites(const std::vector<std::string>& lines) {
  std::map<std::string, Written> last;
  for (const auto& line : lines) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded() || !e.is_object() || e.value("event", "") != "store") continue;
    last[e["key"].get<std::string>()] = {e["type"] == "float", e["value"]};
  }
  return last;
}

// Plays and kills rounds on one save file; returns what went wrong, if anything.
struct LaneFigures {
  size_t keysChecked = 0;      // keys compared with their last traced write
  size_t tracedWrites = 0;     // store lines in the traces
  int32_t beforeAnyWrite = 0;  // runs killed before their first traced write
};

std::vector<std::string> lane(int32_t laneIndex, int32_t rounds, LaneFigures& figures) {
  std::vector<std::string> faults;
  const fs::path dir =
      fs::temp_directory_path() /
      ("ringshot-sudden-death-" + std::to_string(getpid()) + "-" + std::to_string(laneIndex));
  fs::remove_all(dir);
  fs::create_directories(dir);
  writePlayScript(dir / "play.txt");
  const fs::path store = dir / "save.db";
  std::mt19937 rng(7919u * static_cast<uint32_t>(laneIndex + 1));
  // From before the store is open to well into the play.
  std::uniform_int_distribution<int32_t> delayMs(5, 1500);
  for (int32_t round = 0; round < rounds; ++round) {
    const auto delay = std::chrono::milliseconds(delayMs(rng));
    const KilledRun run = runAndKill(dir, store, delay);
    const std::string where = "lane " + std::to_string(laneIndex) + " round " +
                              std::to_string(round) + " (killed after " +
                              std::to_string(delay.count()) + " ms)";
    if (!run.error.empty()) {
      faults.push_back(where + ": " + run.error);
      continue;
    }
    if (!fs::exists(store)) {
      if (!lastWrites(run.lines).empty()) faults.push_back(where + ": writes traced, no file");
      continue;
    }
    const std::string integrity = integrityCheck(store);
    if (integrity != "ok") faults.push_back(where + ": integrity check says " + integrity);

    std::vector<std::string> warnings;
    auto opened = engine::KeyValueStore::open(store, engine::Durability::Normal,
                                              [&](const std::string& m) { warnings.push_back(m); });
    for (const auto& w : warnings) faults.push_back(where + ": the save file did not open: " + w);
    int32_t newer = 0;
    const auto last = lastWrites(run.lines);
    for (const auto& line : run.lines) {
      if (line.find("\"event\":\"store\"") != std::string::npos) ++figures.tracedWrites;
    }
    if (last.empty()) ++figures.beforeAnyWrite;
    for (const auto& [key, w] : last) {
      ++figures.keysChecked;
      const bool same = w.isFloat ? opened->getFloat(key) == w.value.get<float>()
                                  : opened->getInt(key) == w.value.get<int32_t>();
      if (!opened->has(key)) {
        faults.push_back(where + ": lost key '" + key + "' written " + w.value.dump());
      } else if (!same && ++newer > 1) {
        faults.push_back(where + ": key '" + key + "' holds another value than its last write " +
                         w.value.dump());
      }
    }
  }
  fs::remove_all(dir);
  return faults;
}

TEST(SuddenDeath, SaveFileSurvivesSigkillAtRandomMoments) {
  int master = -1;
  int slave = -1;
  const bool terminal = openTerminal(master, slave);
  if (master >= 0) close(master);
  if (slave >= 0) close(slave);
  if (!terminal) GTEST_SKIP() << "no pseudo-terminal to read the trace line by line";
  // RS_SUDDEN_DEATH_RUNS and RS_SUDDEN_DEATH_LANES make the long run by hand.
  const int32_t kLanes = fromEnvironment("RS_SUDDEN_DEATH_LANES", 3);
  const int32_t kRounds = std::max(1, fromEnvironment("RS_SUDDEN_DEATH_RUNS", 42) / kLanes);
  // Made once, before the lanes start.
  shortContent();
  std::vector<std::future<std::vector<std::string>>> lanes;
  std::vector<LaneFigures> figures(kLanes);
  for (int32_t i = 0; i < kLanes; ++i) {
    lanes.push_back(std::async(std::launch::async, lane, i, kRounds, std::ref(figures[i])));
  }
  LaneFigures total;
  for (int32_t i = 0; i < kLanes; ++i) {
    for (const auto& fault : lanes[i].get()) ADD_FAILURE() << fault;
    total.keysChecked += figures[i].keysChecked;
    total.tracedWrites += figures[i].tracedWrites;
    total.beforeAnyWrite += figures[i].beforeAnyWrite;
  }
  std::printf(
      "[ killed   ] %d runs: %zu traced writes, %zu keys checked, %d runs killed before "
      "their first write\n",
      kLanes * kRounds, total.tracedWrites, total.keysChecked, total.beforeAnyWrite);
  EXPECT_GT(total.keysChecked, 0u) << "no run got as far as a store write";
}

}  // namespace
}  // namespace rs::test
