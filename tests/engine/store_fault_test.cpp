// The save file under faults the store must survive without losing a write: rows out of key
// order, a damaged write-ahead log, another copy of the game, a folder it cannot write, a disk
// that fills up and a file removed, replaced or cut short while it is open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/engine/sqlite_integrity.h"
#include "tests/kit/files.h"

namespace rs::engine {
namespace {

namespace fs = std::filesystem;

// Spoils a save file, its log or its folder, then opens or writes it through KeyValueStore and
// checks three things: the values kept, the warnings given and what was moved to .damaged. The
// fixture gives a test its own folder and gathers warnings in one list; two parameterised fixtures
// reuse it for kinds of log damage and of meddling with an open file. Tests close the store before
// they reopen the file, because a second store on a file in use writes nothing. Reopening without
// a new warning shows that the recovered save is whole.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content of the file. The temporary stream closes at the end of the statement,
// so the next open sees the new bytes.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Appends to the full file name instead of replacing the extension: save.db with "-wal" gives
// save.db-wal, the name SQLite uses for its log.
fs::path withSuffix(const fs::path& path, const char* suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void rawExec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error != nullptr ? error : "");
}

// Shared by the tests here, directly or through the parameterised fixtures: a fresh folder, a save
// path in it and the warnings of the stores opened through open().
class StoreFault : public ::testing::Test {
 public:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      // Parameterised names such as IsKeptAsideWithItsSaveAndNotDeleted/Header contain a slash,
      // which would make a nested folder.
      if (c == '/') c = '_';
    }
    dir_ = test::freshDir("store-fault-" + name);
    file_ = dir_ / "save.db";
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a failed cleanup cannot
    // fail the test.
    fs::remove_all(dir_, ignored);
  }

  // The callback holds this fixture, so the store must not outlive it; as a local of the test body
  // it is gone before TearDown.
  std::unique_ptr<KeyValueStore> open(const fs::path& file) {
    return KeyValueStore::open(file, Durability::Normal,
                               [this](const std::string& m) { warnings_.push_back(m); });
  }
  std::unique_ptr<KeyValueStore> open() { return open(file_); }

  fs::path dir_;
  fs::path file_;
  // Grows over successive opens, so a test clears it before checking that a reopen is silent.
  std::vector<std::string> warnings_;
};

// --- rows out of key order ----------------------------------------------------

// A save whose leaf page holds "fuzz.aaa", "fuzz.zzz", "fuzz.int" in that order: the text of two
// keys of the same length swapped in place. Every page reads, only the order is wrong.
void makeRowsOutOfOrder(const fs::path& file) {
  {
    // The store closes at the end of this block, before the file is read as bytes.
    auto store = KeyValueStore::open(file, Durability::Normal, {});
    store->setInt("fuzz.aaa", 1);
    store->setInt("fuzz.int", 2);
    store->setInt("fuzz.zzz", 3);
  }
  std::string bytes = readFile(file);
  // Both positions are looked up before either is overwritten; otherwise the second search could
  // find the text just written by the first replacement.
  const size_t a = bytes.find("fuzz.int");
  const size_t b = bytes.find("fuzz.zzz");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  // Both keys are 8 bytes long, so no length or offset in the page changes and only the order
  // becomes wrong.
  bytes.replace(a, 8, "fuzz.zzz");
  bytes.replace(b, 8, "fuzz.int");
  writeFile(file, bytes);
}

TEST_F(StoreFault, RowsOutOfKeyOrderAreMovedAsideAndAWriteIsNeverLost) {
  makeRowsOutOfOrder(file_);
  // A check on the setup: SQLite itself must see the damage, or the test would prove nothing.
  ASSERT_EQ(test::integrityCheck(file_).find("ok"), std::string::npos) << "the file is not damaged";
  const std::string original = readFile(file_);
  {
    auto store = open();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("corrupt"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("with the 3 entries it could read"), std::string::npos)
        << warnings_[0];
    EXPECT_EQ(warnings_[0].find('\n'), std::string::npos) << "more than one line";
    EXPECT_EQ(readFile(withSuffix(file_, ".damaged")), original);
    // Carried over with the values the rows hold (their keys swapped with them).
    EXPECT_EQ(store->getInt("fuzz.aaa"), 1);
    EXPECT_EQ(store->getInt("fuzz.int"), 3);
    EXPECT_EQ(store->getInt("fuzz.zzz"), 2);
    // Written to the rebuilt file; the reopen below must find 7, not the 3 carried over.
    store->setInt("fuzz.int", 7);
  }
  warnings_.clear();
  auto reopened = open();
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  EXPECT_EQ(reopened->getInt("fuzz.int"), 7);
  EXPECT_EQ(test::integrityCheck(file_), "ok");
}

// --- a damaged write-ahead log ---------------------------------------------------

// A save of ours whose last twelve writes are only in its -wal, as a crash leaves it: copied
// while a connection that never folds the log back has it open.
void makeSaveWithWal(const fs::path& file) {
  { KeyValueStore::open(file, Durability::Normal, {}); }
  const fs::path live = withSuffix(file, ".live");
  // The raw connection works on a copy, so the save handed to the test has never been open in it.
  fs::copy_file(file, live);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, the inserts stay in the -wal instead of being folded into the
  // database.
  rawExec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
  for (int i = 0; i < 12; ++i) {
    // Goes straight into the store's table as key, type and value: the last row is 'k11', 'int',
    // 11.
    rawExec(db, "INSERT INTO key_values VALUES ('k" + std::to_string(i) + "', 'int', " +
                    std::to_string(i) + ")");
  }
  // Both files are copied while the connection is open, since closing it may fold the log back and
  // delete it.
  fs::copy_file(live, file, fs::copy_options::overwrite_existing);
  fs::copy_file(withSuffix(live, "-wal"), withSuffix(file, "-wal"));
  // Stops SQLite from checkpointing on close, so the .live pair keeps its log as well.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
}

// One way to spoil a log. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; the reason is text the warning must contain.
struct WalDamage {
  const char* name;
  size_t (*where)(size_t walSize);  // the byte flipped
  const char* reason;
};

// StoreFault is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class StoreWalFault : public StoreFault, public ::testing::WithParamInterface<WalDamage> {};

TEST_P(StoreWalFault, IsKeptAsideWithItsSaveAndNotDeleted) {
  makeSaveWithWal(file_);
  {
    // The undamaged copy holds all twelve: the log is what is at stake.
    const fs::path copy = dir_ / "copy.db";
    // A separate pair is opened, because opening file_ here could replay its log and leave nothing
    // to damage.
    fs::copy_file(file_, copy);
    fs::copy_file(withSuffix(file_, "-wal"), withSuffix(copy, "-wal"));
    auto store = KeyValueStore::open(copy, Durability::Normal, {});
    ASSERT_EQ(store->getInt("k11"), 11);
  }
  const fs::path wal = withSuffix(file_, "-wal");
  std::string bytes = readFile(wal);
  // XOR with 0x10 flips one bit, so the byte is sure to change whatever it held.
  bytes[GetParam().where(bytes.size())] ^= 0x10;
  writeFile(wal, bytes);
  const std::string original = readFile(file_);

  auto store = open();
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(GetParam().reason), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find(wal.string()), std::string::npos) << warnings_[0];
  const fs::path aside = withSuffix(file_, ".damaged");
  EXPECT_EQ(readFile(aside), original);
  // Compared with the spoilt bytes: the log is set aside as found, not repaired.
  EXPECT_TRUE(readFile(withSuffix(aside, "-wal")) == bytes) << "the log moved aside differs";
  store->setInt("after", 1);
  // Closed before the reopen, so that the next store gets the file to itself.
  store.reset();
  warnings_.clear();
  EXPECT_EQ(open()->getInt("after"), 1);
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

// Byte 17 lies within SQLite's 32-byte log header whatever the size; half the size falls among the
// frames after it. The two faults are told apart by their messages.
INSTANTIATE_TEST_SUITE_P(
    Logs, StoreWalFault,
    ::testing::Values(WalDamage{"ByteInTheMiddle", [](size_t size) { return size / 2; },
                                "cannot be replayed whole"},
                      WalDamage{"Header", [](size_t) { return size_t{17}; }, "damaged header"}),
    [](const ::testing::TestParamInfo<WalDamage>& param) { return param.param.name; });

// --- another copy of the game ------------------------------------------------------

TEST_F(StoreFault, ASecondStoreOnTheSameFileReadsItAndWritesNothing) {
  auto first = open();
  first->setInt("level", 4);
  // Taken while the first store is open, to show that the second leaves the database file alone.
  const std::string before = readFile(file_);
  std::vector<std::string> secondWarnings;
  {
    // Has a warning list of its own, so the fixture's list speaks for the first store only.
    auto second = KeyValueStore::open(file_, Durability::Normal,
                                      [&](const std::string& m) { secondWarnings.push_back(m); });
    ASSERT_EQ(secondWarnings.size(), 1u);
    EXPECT_NE(secondWarnings[0].find("in use by another running ringshot"), std::string::npos)
        << secondWarnings[0];
    EXPECT_EQ(second->getInt("level"), 4);
    second->setInt("level", 1);
    // The second store sees its own write, but only in memory: after both close, the file still
    // gives 4.
    EXPECT_EQ(second->getInt("level"), 1);
  }
  EXPECT_EQ(readFile(file_), before);
  first->setInt("death", 2);
  // The first store must let go of the file, or the next one would be a second store again.
  first.reset();
  auto again = open();
  EXPECT_EQ(again->getInt("level"), 4);
  EXPECT_EQ(again->getInt("death"), 2);
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  // A file in use is not a damaged one, so nothing may be moved aside.
  EXPECT_FALSE(fs::exists(withSuffix(file_, ".damaged")));
}

// --- a file removed, replaced or cut short under the game --------------------------

struct Meddling {
  const char* name;
  void (*meddle)(const fs::path& file);
  const char* what;  // part of the one message
  bool keptAside;    // what is there now is moved to .damaged
};

class StoreMeddled : public StoreFault, public ::testing::WithParamInterface<Meddling> {};

TEST_P(StoreMeddled, IsNoticedAtTheNextWriteAndTheProgressGoesIntoANewFile) {
  auto store = open();
  for (int i = 0; i < 20; ++i) store->setInt("k" + std::to_string(i), i);
  store->setRecord("endless", "best", {{"levels", 3}});
  GetParam().meddle(file_);
  // Read before the next write, because that write is what moves the file aside.
  const std::string there = fs::exists(file_) ? readFile(file_) : "";
  // The first write notices the change and warns; the second goes into the new file without
  // another warning.
  store->setInt("after", 1);
  store->setInt("after2", 2);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(GetParam().what), std::string::npos) << warnings_[0];
  if (GetParam().keptAside) {
    EXPECT_EQ(readFile(withSuffix(file_, ".damaged")), there);
  }
  store.reset();
  warnings_.clear();
  auto reopened = open();
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  // The values from before the meddling must be in the new file too, not just those written after
  // it.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reopened->getInt("k" + std::to_string(i)), i);
  EXPECT_EQ(reopened->getInt("after"), 1);
  EXPECT_EQ(reopened->getInt("after2"), 2);
  EXPECT_EQ(reopened->record("endless", "best").at("levels"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreMeddled,
    ::testing::Values(
        Meddling{"Removed", [](const fs::path& file) { fs::remove(file); }, "was removed", false},
        Meddling{"ReplacedByAnother",
                 [](const fs::path& file) {
                   // Written beside the save and renamed over it, so the path leads to a different
                   // file while the store still has the old one open.
                   const fs::path other = withSuffix(file, ".other");
                   writeFile(other, "someone else's bytes");
                   fs::rename(other, file);
                 },
                 "was replaced by another file", true},
        Meddling{"CutToNothing", [](const fs::path& file) { fs::resize_file(file, 0); },
                 "was cut short", true},
        Meddling{"OverwrittenInPlace",
                 [](const fs::path& file) {
                   // Opened without truncating: the 23 bytes of text cover the start of the file,
                   // including SQLite's 16-byte signature, while the file and its length stay the
                   // same.
                   std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                   f.seekp(0);
                   f << "not a database any more";
                 },
                 "was overwritten", true}),
    [](const ::testing::TestParamInfo<Meddling>& param) { return param.param.name; });

// --- a folder that cannot be written, a disk that fills up -------------------------

// A tmpfs of its own, where the machine lets the test mount one.
struct SmallDisk {
  // Does not fail when the mount is refused: the plain folder exists by then, and the caller
  // decides from mounted and why whether to use it or skip.
  explicit SmallDisk(const fs::path& at, const char* size) : path(at) {
    fs::create_directories(path);
    if (geteuid() != 0) {
      why = "not root: no file system of its own to mount";
      return;
    }
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why = std::string("mount tmpfs: ") + std::strerror(errno);
      return;
    }
    // Set last, so the destructor unmounts only what was really mounted.
    mounted = true;
  }
  // Linux refuses this remount while a file there is open for writing, so close the store first.
  bool readOnly() {
    return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  ~SmallDisk() {
    // A lazy unmount works even with files still open. The disk is a local of the test, so it is
    // gone before TearDown removes the folder.
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
  }
  fs::path path;
  bool mounted = false;
  std::string why;
};

TEST_F(StoreFault, AReadOnlyFolderShowsTheProgressAndSaysWhyNothingIsSaved) {
  SmallDisk disk(dir_ / "disk", "1m");
  const fs::path file = disk.path / "save.db";
  // Three routes: root with a mount remounts it read-only, an ordinary user takes write permission
  // off the folder, and root without a mount skips, since permission bits do not stop root.
  if (disk.mounted) {
    { open(file)->setInt("level", 9); }
    ASSERT_TRUE(disk.readOnly()) << std::strerror(errno);
  } else if (geteuid() != 0) {
    { open(file)->setInt("level", 9); }
    // Read and execute let the store find and read the save, but nothing can be created in the
    // folder.
    fs::permissions(disk.path, fs::perms::owner_read | fs::perms::owner_exec);
  } else {
    GTEST_SKIP() << "root cannot be kept out of a folder without a read-only mount: " << disk.why;
  }
  warnings_.clear();
  {
    auto store = open(file);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("cannot be saved to"), std::string::npos) << warnings_[0];
    // The warning has to pass on the system's own reason, which differs between the two routes.
    EXPECT_NE(warnings_[0].find(disk.mounted ? "Read-only file system" : "Permission denied"),
              std::string::npos)
        << warnings_[0];
    EXPECT_EQ(store->getInt("level"), 9);
    store->setInt("level", 10);
    // The new value lives in memory for this session, and the write adds no second warning.
    EXPECT_EQ(store->getInt("level"), 10);
    EXPECT_EQ(warnings_.size(), 1u);
  }
  // Without write permission on the folder, TearDown could not delete what is in it.
  if (!disk.mounted) fs::permissions(disk.path, fs::perms::owner_all);
}

TEST_F(StoreFault, AFullDiskKeepsTheWritesAndSavesThemWhenSpaceComesBack) {
  SmallDisk disk(dir_ / "disk", "256k");
  if (!disk.mounted) GTEST_SKIP() << "needs a small file system of its own: " << disk.why;
  const fs::path file = disk.path / "save.db";
  auto store = open(file);
  store->setInt("before", 1);
  // Everything but the save's own pages taken.
  const fs::path filler = disk.path / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    // Writes blocks of 4096 bytes until one fails; a disk of 256k has room for at most 64.
    while (out.write(block.data(), block.size())) {
    }
  }
  int32_t written = 0;
  // The save may still have room in space it already holds, so the number of writes before a
  // refusal is not fixed; 5000 bounds the loop. The write that brings the warning is counted too,
  // so its value must also survive.
  while (warnings_.empty() && written < 5000) {
    store->setInt("k" + std::to_string(written), written);
    ++written;
  }
  ASSERT_EQ(warnings_.size(), 1u) << "the full disk never refused a write";
  EXPECT_NE(warnings_[0].find("saved with the next write"), std::string::npos) << warnings_[0];
  // Made while the disk is still full: these must stay readable and add no further warning.
  for (int32_t i = 0; i < 20; ++i) store->setInt("more" + std::to_string(i), i);
  store->setRecord("daily", "2026-03-01", {{"wins", 1}});
  EXPECT_EQ(store->getInt("more19"), 19);
  EXPECT_EQ(warnings_.size(), 1u);

  fs::remove(filler);
  // The first write with space again has to carry the held ones to disk with it.
  store->setInt("last", 1);
  store.reset();
  EXPECT_EQ(test::integrityCheck(file), "ok");
  auto reopened = open(file);
  // The list was not cleared, so 1 is still the warning about the full disk and the reopen added
  // none.
  EXPECT_EQ(warnings_.size(), 1u) << warnings_.back();
  EXPECT_EQ(reopened->getInt("before"), 1);
  for (int32_t i = 0; i < written; ++i) {
    ASSERT_EQ(reopened->getInt("k" + std::to_string(i)), i) << "k" << i << " of " << written;
  }
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(reopened->getInt("more" + std::to_string(i)), i);
  EXPECT_EQ(reopened->getInt("last"), 1);
  EXPECT_EQ(reopened->record("daily", "2026-03-01").at("wins"), 1);
}

}  // namespace
}  // namespace rs::engine
