#include "engine/store/key_value_store.h"
#include "tests/engine/sqlite_integrity.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace rs::engine {
namespace {

namespace fs = std::filesystem;

std::string intKey(int round, int32_t i) {
  return "r" + std::to_string(round) + "i" + std::to_string(i);
}
std::string floatKey(int round, int32_t i) {
  return "r" + std::to_string(round) + "f" + std::to_string(i);
}
float floatValue(int32_t i) {
  return static_cast<float>(i) * 0.25f - 3.0f;
}

// Sent once the store is open, before the acknowledgements (which count up from 0).
constexpr int32_t kReady = -1;
// Exit codes of a writer that stopped on its own instead of being killed.
constexpr int kWarned = 3;
constexpr int kThrew = 4;

// Runs in the forked child. Leaves only through _exit (or SIGKILL): no destructors, no atexit
// handlers, nothing of the parent's test state gets flushed twice.
[[noreturn]] void runWriter(const fs::path& file, int round, Durability durability, int ackFd) {
  try {
    auto store = KeyValueStore::open(file, durability, [](const std::string&) { _exit(kWarned); });
    if (write(ackFd, &kReady, sizeof kReady) != static_cast<ssize_t>(sizeof kReady)) _exit(0);
    for (int32_t i = 0;; ++i) {
      store->setInt(intKey(round, i), i);
      store->setFloat(floatKey(round, i), floatValue(i));
      if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(0);
    }
  } catch (...) {
    _exit(kThrew);
  }
}

// False at EOF: the writer is gone. A pipe write of 4 bytes never arrives in pieces.
bool readIndex(int fd, int32_t& index) {
  for (;;) {
    const ssize_t got = read(fd, &index, sizeof index);
    if (got == static_cast<ssize_t>(sizeof index)) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

// Removed even when an assertion ends the test early.
struct TempDir {
  TempDir()
      : path(fs::temp_directory_path() /
             ("ringshot-store-crash-" + std::to_string(static_cast<long>(getpid())))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

TEST(StoreCrashTest, AcknowledgedWritesSurviveSigkill) {
  const TempDir dir;
  const fs::path file = dir.path / "progress.db";

  std::mt19937 rng(20240611);
  // Most rounds kill the writer in the middle of its writes; the others while it opens the
  // file, which after the previous kill means while SQLite recovers the -wal.
  std::uniform_int_distribution<int> delayUs(0, 15000);
  std::bernoulli_distribution killWhileOpening(0.25);
  size_t totalAcked = 0;
  for (int round = 0; round < 60; ++round) {
    const Durability durability = round % 2 == 0 ? Durability::Normal : Durability::Full;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      runWriter(file, round, durability, fds[1]);
    }
    close(fds[1]);
    int32_t index = 0;
    if (!killWhileOpening(rng)) readIndex(fds[0], index);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    std::vector<int32_t> acks;
    while (readIndex(fds[0], index)) {
      if (index != kReady) acks.push_back(index);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer exited with code "
                                     << WEXITSTATUS(status) << " (3: the store warned, 4: threw)";
    totalAcked += acks.size();

    std::vector<std::string> warnings;
    {
      auto store = KeyValueStore::open(file, Durability::Normal, [&](const std::string& message) {
        warnings.push_back(message);
      });
      for (const int32_t i : acks) {
        ASSERT_EQ(store->getInt(intKey(round, i)), i) << "round " << round;
        ASSERT_EQ(store->getFloat(floatKey(round, i)), floatValue(i)) << "round " << round;
      }
    }
    ASSERT_TRUE(warnings.empty()) << "round " << round << ": " << warnings.front();
    ASSERT_EQ(test::integrityCheck(file), "ok") << "round " << round;
  }
  EXPECT_GT(totalAcked, 0u) << "no writer got far enough to write anything";
}

}  // namespace
}  // namespace rs::engine
