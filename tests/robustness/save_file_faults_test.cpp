// The save file against the real game, where the fault lies between processes or with the
// file system: two copies of the game on one save, a small file system, a folder that cannot be
// written, a save replaced or cut short while the game runs. Each time no write the game made is
// lost, and what happened is said in one line.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/engine/sqlite_integrity.h"
#include "tests/robustness/game_process.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Scratch {
  explicit Scratch(const std::string& name)
      : path(fs::temp_directory_path() /
             ("ringshot-faults-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
    writePlayScript(path / "play.txt");
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// A headless play of level 1 on, with the trace on stdout.
GameProcess::Options play(const Scratch& dir, const fs::path& store, int64_t frames) {
  GameProcess::Options o;
  o.args = {"--headless",
            "--content",
            shortShippedContent().string(),
            "--scene",
            "1",
            "--input",
            (dir.path / "play.txt").string(),
            "--frames",
            std::to_string(frames),
            "--store",
            store.string(),
            "--trace",
            "-"};
  return o;
}

// Every key the run traced holds its last traced value in the file.
std::vector<std::string> missing(const fs::path& store,
                                 const std::map<std::string, Json>& written) {
  std::vector<std::string> faults;
  std::vector<std::string> warnings;
  auto opened = engine::KeyValueStore::open(store, engine::Durability::Normal,
                                            [&](const std::string& m) { warnings.push_back(m); });
  for (const auto& w : warnings) faults.push_back("reopening: " + w);
  for (const auto& [key, e] : written) {
    const bool same = e["type"] == "float" ? opened->getFloat(key) == e["value"].get<float>()
                                           : opened->getInt(key) == e["value"].get<int32_t>();
    if (!opened->has(key) || !same) faults.push_back(key + " lost its write " + e.dump());
  }
  return faults;
}

// A tmpfs of its own where the test may mount one.
struct SmallDisk {
  SmallDisk(const fs::path& at, const char* size) : path(at) {
    fs::create_directories(path);
    if (geteuid() != 0) {
      why = "not root";
      return;
    }
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
      why = std::string("mount: ") + std::strerror(errno);
      return;
    }
    mounted = true;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
  }
  fs::path path;
  bool mounted = false;
  std::string why;
};

// --- two copies of the game ------------------------------------------------------

// RS_TWO_GAME_ROUNDS makes the long run by hand (docs/reliability.md).
int32_t rounds(int32_t fallback) {
  const char* text = std::getenv("RS_TWO_GAME_ROUNDS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

TEST(SaveFileFaults, TwoGamesStartedTogetherOnAMissingSaveLeaveItWhole) {
  const Scratch dir("two-starts");
  const int32_t total = rounds(12);
  size_t saidInUse = 0;
  for (int32_t round = 0; round < total; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path store = dir.path / ("save" + std::to_string(round) + ".db");
    GameProcess a(play(dir, store, 120));
    GameProcess b(play(dir, store, 120));
    EXPECT_EQ(a.wait(), 0) << a.err();
    EXPECT_EQ(b.wait(), 0) << b.err();
    size_t inUse = 0;
    for (const GameProcess* g : {&a, &b}) {
      for (const auto& line : g->errLines()) {
        if (line.find("in use by another running ringshot") != std::string::npos) {
          ++inUse;
        } else {
          ADD_FAILURE() << "unexpected message: " << line;
        }
      }
    }
    EXPECT_LE(inUse, 1u);
    saidInUse += inUse;
    EXPECT_FALSE(fs::exists(store.string() + ".damaged"));
    EXPECT_EQ(integrityCheck(store), "ok");
    std::error_code ignored;
    for (const char* suffix :
         {"", "-wal", "-shm", ".lock", ".analytics.jsonl", ".gameservice.json"}) {
      fs::remove(store.string() + suffix, ignored);
    }
  }
  std::printf("[ two      ] %d pairs started together, %zu said the save was in use\n", total,
              saidInUse);
}

TEST(SaveFileFaults, ASecondGameOnAnOpenSaveSaysSoOnceAndTouchesNothingOfTheFirst) {
  const Scratch dir("two-games");
  const fs::path store = dir.path / "save.db";
  {
    GameProcess warmUp(play(dir, store, 600));
    ASSERT_EQ(warmUp.wait(), 0) << warmUp.err();
  }
  GameProcess first(play(dir, store, 3600));
  ASSERT_TRUE(first.waitForOutput("\"event\":\"store\"", 10000)) << first.err();
  GameProcess second(play(dir, store, 3600));
  EXPECT_EQ(second.wait(), 0) << second.err();
  EXPECT_EQ(first.wait(), 0) << first.err();
  EXPECT_EQ(first.err(), "");
  const auto lines = second.errLines();
  ASSERT_EQ(lines.size(), 1u) << second.err();
  EXPECT_NE(lines[0].find("in use by another running ringshot"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(store.string()), std::string::npos) << lines[0];
  EXPECT_FALSE(second.lastWrites().empty()) << "the second game played without writing";
  for (const auto& fault : missing(store, first.lastWrites())) ADD_FAILURE() << fault;
  EXPECT_FALSE(fs::exists(store.string() + ".damaged"));
}

// --- a small file system -------------------------------------------------------------

TEST(SaveFileFaults, ASmallFileSystemTakesEveryWriteOfAPlay) {
  const Scratch dir("small-disk");
  SmallDisk disk(dir.path / "disk", "256k");
  GameProcess::Options o = play(dir, disk.path / "save.db", 3600);
  if (!disk.mounted) {
    // The same fault without a mount: no file of the game may grow past 256 KiB.
    o.fileSizeLimit = 256 * 1024;
    fs::create_directories(disk.path);
  }
  GameProcess game(o);
  ASSERT_EQ(game.wait(), 0) << game.err();
  EXPECT_EQ(game.err(), "") << (disk.mounted ? "256 KiB tmpfs" : "256 KiB file size limit");
  const auto written = game.lastWrites();
  EXPECT_GT(written.size(), 5u);
  EXPECT_EQ(integrityCheck(disk.path / "save.db"), "ok");
  for (const auto& fault : missing(disk.path / "save.db", written)) ADD_FAILURE() << fault;
}

// --- a folder that cannot be written --------------------------------------------------

std::vector<std::string> storeEvents(const GameProcess& g) {
  std::vector<std::string> events;
  std::istringstream in(g.out());
  std::string line;
  while (std::getline(in, line)) {
    const auto e = Json::parse(line, nullptr, false);
    if (!e.is_discarded() && e.value("event", "") == "store") {
      events.push_back(e["key"].get<std::string>() + "=" + e["value"].dump());
    }
  }
  return events;
}

TEST(SaveFileFaults, AReadOnlyFolderPlaysOnTheSavedProgressAndSaysWhy) {
  const Scratch dir("read-only");
  SmallDisk disk(dir.path / "disk", "1m");
  if (!disk.mounted && geteuid() == 0) {
    GTEST_SKIP() << "root cannot be kept out of a folder without a read-only mount (" << disk.why
                 << ")";
  }
  const fs::path store = disk.path / "save.db";
  {
    GameProcess before(play(dir, store, 1800));
    ASSERT_EQ(before.wait(), 0) << before.err();
  }
  // The same progress in a folder that can be written, to compare with.
  const fs::path copy = dir.path / "copy" / "save.db";
  fs::create_directories(copy.parent_path());
  fs::copy_file(store, copy);
  const std::string bytes = readText(store);
  if (disk.mounted) {
    ASSERT_EQ(::mount("tmpfs", disk.path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  } else {
    fs::permissions(disk.path, fs::perms::owner_read | fs::perms::owner_exec);
  }
  GameProcess readOnly(play(dir, store, 1800));
  ASSERT_EQ(readOnly.wait(), 0) << readOnly.err();
  GameProcess writable(play(dir, copy, 1800));
  ASSERT_EQ(writable.wait(), 0) << writable.err();
  if (!disk.mounted) fs::permissions(disk.path, fs::perms::owner_all);

  // One line about the save; the services' own files beside it (the analytics log) may say
  // that they cannot be written either.
  std::vector<std::string> lines;
  for (const auto& line : readOnly.errLines()) {
    if (line.find("save.db'") != std::string::npos) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 1u) << readOnly.err();
  EXPECT_NE(lines[0].find("cannot be saved to"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(disk.mounted ? "Read-only file system" : "Permission denied"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(readText(store), bytes);
  // Played from the progress that was there, it makes the writes a run from the same save does.
  EXPECT_EQ(storeEvents(readOnly), storeEvents(writable));
}

// --- the save replaced or cut short under the game -------------------------------------

struct Meddling {
  const char* name;
  void (*meddle)(const fs::path& store);
  const char* what;
};

class SaveMeddled : public ::testing::TestWithParam<Meddling> {};

TEST_P(SaveMeddled, IsNoticedAndTheWholeProgressGoesIntoANewFile) {
  const Scratch dir(std::string("meddled-") + GetParam().name);
  const fs::path store = dir.path / "save.db";
  {
    GameProcess before(play(dir, store, 600));
    ASSERT_EQ(before.wait(), 0) << before.err();
  }
  GameProcess game(play(dir, store, 3600));
  ASSERT_TRUE(game.waitForOutput("\"event\":\"store\"", 10000)) << game.err();
  const size_t before = storeEvents(game).size();
  GetParam().meddle(store);
  ASSERT_EQ(game.wait(), 0) << game.err();
  const auto lines = game.errLines();
  ASSERT_EQ(lines.size(), 1u) << game.err() << before << " writes before, "
                              << storeEvents(game).size() << " in all";
  EXPECT_NE(lines[0].find(GetParam().what), std::string::npos) << lines[0];
  EXPECT_TRUE(fs::exists(store.string() + ".damaged"));
  EXPECT_EQ(integrityCheck(store), "ok");
  for (const auto& fault : missing(store, game.lastWrites())) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveMeddled,
    ::testing::Values(Meddling{"Replaced",
                               [](const fs::path& store) {
                                 const fs::path other = store.string() + ".other";
                                 std::ofstream(other) << "a file of someone else's";
                                 fs::rename(other, store);
                               },
                               "was replaced by another file"},
                      Meddling{"CutToNothing",
                               [](const fs::path& store) { fs::resize_file(store, 0); },
                               // or "was overwritten", when the game's own write has grown
                               // it again before the store looks
                               "while the game ran"}),
    [](const ::testing::TestParamInfo<Meddling>& param) { return param.param.name; });

}  // namespace
}  // namespace rs::test
