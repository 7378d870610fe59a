/*
 * Checks the key-value store from outside: values are written through one store, read back through
 * another opened on the same file, and the file itself is inspected with plain SQLite. The fixture
 * owns a folder per test and collects the warnings of all stores opened in it, so tests can demand
 * exactly one warning or none. A table of damage cases drives one shared test: each case spoils a
 * save, then the open must move it aside unchanged and start a working one. Stores are closed by
 * scope, reset() or the end of a statement before their file is reopened or altered, and that
 * order matters.
 */
#include "engine/store/key_value_store.h"
#include "tests/engine/raw_sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/kit/files.h"

namespace rs::engine {
namespace {

namespace fs = std::filesystem;

using rs::test::readFile;
using rs::test::writeFile;

// The same seed gives the same bytes on every run and platform, as the standard fixes the output
// of mt19937. A damage case therefore fails the same way each time.
std::string randomBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
  return bytes;
}

// Appends to the file name itself: "progress.db" with "-wal" becomes "progress.db-wal". The /
// operator would make the suffix a file inside a folder.
fs::path withSuffix(const fs::path& path, const char* suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// Answers with the first column of the first row as text. A query that fails, finds no row or
// yields NULL gives an empty string, so it suits checks against a value that is not empty.
std::string rawQuery(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  std::string answer;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    answer = text != nullptr ? text : "";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return answer;
}

// The members are public because the damage cases are plain functions outside the class and call
// makeBigSave on the fixture they are given.
class StoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      // A parameterized test's name contains a slash, as in
      // "MovesTheFileAsideAndStartsAFreshSave/RandomBytes". Left in, it would turn the one folder
      // name into two levels.
      if (c == '/') c = '_';
    }
    dir_ = test::freshDir("store-" + name);
    file_ = dir_ / "progress.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<KeyValueStore> open(Durability durability = Durability::Normal) {
    return open(file_, durability);
  }
  std::unique_ptr<KeyValueStore> open(const fs::path& path,
                                      Durability durability = Durability::Normal) {
    return KeyValueStore::open(
        path, durability, [this](const std::string& message) { warnings_.push_back(message); });
  }

  // A genuine save with enough entries to span many pages of the file.
  void makeBigSave() {
    // Each key carries its own number, entry5 holding 5, so a reader can tell a right value from a
    // wrong one by the key alone. The store closes on return, which leaves the file free to be
    // spoiled.
    auto store = open();
    for (int32_t i = 0; i < 3000; ++i) store->setInt("entry" + std::to_string(i), i);
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(StoreTest, FreshStoreReadsZeroAndCreatesItsFolder) {
  const fs::path nested = dir_ / "saves" / "deep" / "progress.db";
  auto store = open(nested);
  EXPECT_EQ(store->path(), nested);
  EXPECT_EQ(store->getInt("anything"), 0);
  // Compares bits because -0.0f equals 0.0f; a missing float must read as positive zero.
  EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("anything")), 0u);
  EXPECT_FALSE(store->has("anything"));
  store->setInt("a", 1);
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
  {
    auto store = open();
    store->setInt("level1", 3);
    EXPECT_EQ(store->getInt("Level1"), 0);
    EXPECT_FALSE(store->has("Level1"));
    store->setInt("Level1", 7);
    EXPECT_EQ(store->getInt("level1"), 3);
  }
  // The same checks again on a new store, since the first one could answer from memory while the
  // file mixed the two keys up.
  auto store = open();
  EXPECT_EQ(store->getInt("level1"), 3);
  EXPECT_EQ(store->getInt("Level1"), 7);
  EXPECT_FALSE(store->has("LEVEL1"));
}

TEST_F(StoreTest, WritingTheOtherKindReplacesTheValue) {
  {
    auto store = open();
    store->setInt("x", 5);
    store->setFloat("x", 2.5f);
    // A key holds one kind at a time, and reading it as the other gives zero: not the old 5, and
    // not 2.5 cut to 2.
    EXPECT_EQ(store->getInt("x"), 0);
    EXPECT_EQ(store->getFloat("x"), 2.5f);
    store->setFloat("y", 1.5f);
    store->setInt("y", -1);
    EXPECT_EQ(store->getFloat("y"), 0.0f);
    EXPECT_TRUE(store->has("y"));
  }
  auto store = open();
  EXPECT_EQ(store->getInt("x"), 0);
  EXPECT_EQ(store->getFloat("x"), 2.5f);
  EXPECT_EQ(store->getInt("y"), -1);
  EXPECT_EQ(store->getFloat("y"), 0.0f);
}

TEST_F(StoreTest, ReopenReturnsEveryValueBitForBit) {
  // The keys are awkward on purpose: empty, full of SQL quoting, or with a NUL inside. That one
  // needs the explicit length 10 (3 + 1 + 6), or the string would end at "nul". The "ber" literal
  // stands apart because b and e are hex digits and would be read as part of the \xBC escape.
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"zero", 0},
      {"minus one", -1},
      {"", 17},
      {"quote ' \" ; DROP TABLE key_values; --", 99},
      {std::string("nul\0inside", 10), 5},
      {"\xC3\xBC"
       "ber",
       8},
  };
  // Values that a trip through decimal text or a plain comparison could lose: the sign of zero,
  // the smallest denormal, infinity and the payload bits of a NaN.
  const std::vector<std::pair<std::string, float>> floats = {
      {"negative zero", -0.0f},
      {"huge", 1e38f},
      {"flt max", FLT_MAX},
      {"lowest", -FLT_MAX},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"tenth", 0.1f},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"nan with payload", std::bit_cast<float>(0x7FC01234u)},
  };
  for (const Durability durability : {Durability::Normal, Durability::Full}) {
    {
      auto store = open(durability);
      for (const auto& [key, value] : ints) store->setInt(key, value);
      for (const auto& [key, value] : floats) store->setFloat(key, value);
    }
    auto store = open(durability);
    for (const auto& [key, value] : ints) {
      EXPECT_TRUE(store->has(key)) << key;
      EXPECT_EQ(store->getInt(key), value) << key;
    }
    for (const auto& [key, value] : floats) {
      // Bits again, since a NaN is not equal to itself and would fail a float comparison, while a
      // lost minus sign on zero would pass one.
      EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat(key)), std::bit_cast<uint32_t>(value))
          << key;
    }
    EXPECT_FALSE(store->has("nul")) << "a key must not be cut at an embedded NUL";
    // Without this the Full pass could read values that the Normal pass had saved.
    fs::remove(file_);
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, FileIsMarkedAsOursAndUsesWal) {
  // The temporary store is destroyed at the end of the statement, so the file is closed when the
  // raw queries look at it.
  open()->setInt("a", 1);
  EXPECT_EQ(rawQuery(file_, "PRAGMA application_id"), std::to_string(0x52534156));
  EXPECT_EQ(rawQuery(file_, "PRAGMA user_version"), "2");
  // SQLite records WAL mode in the database file, so a different connection sees it as well.
  EXPECT_EQ(rawQuery(file_, "PRAGMA journal_mode"), "wal");
}

TEST_F(StoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
  auto store = KeyValueStore::inMemory();
  EXPECT_TRUE(store->path().empty());
  EXPECT_FALSE(store->has("a"));
  store->setInt("a", 4);
  store->setFloat("b", 0.5f);
  EXPECT_EQ(store->getInt("a"), 4);
  EXPECT_EQ(store->getFloat("b"), 0.5f);
}

TEST_F(StoreTest, EmptyFileIsAFreshStore) {
  // To SQLite a file of zero bytes is a valid empty database, so it must not be treated as damage:
  // no warning and nothing moved aside.
  writeFile(file_, "");
  open()->setInt("a", 1);
  EXPECT_EQ(open()->getInt("a"), 1);
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(fs::exists(withSuffix(file_, ".damaged")));
}

// What a fresh save keeps of a damaged one: nothing of someone else's file or of one from
// another format; of our own, every row that can still be read.
enum class Carried { Nothing, WhatReads, AllButTheBadRow };

// One way to spoil a save, and what must come of it. make is a bare function pointer, so its
// lambdas capture nothing and get the fixture and the path as arguments. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct DamageCase {
  const char* name;
  void (*make)(StoreTest& test, const fs::path& file);
  const char* reason;  // part of the warning that says what was wrong
  Carried carried = Carried::Nothing;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class StoreDamageTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamageTest, MovesTheFileAsideAndStartsAFreshSave) {
  GetParam().make(*this, file_);
  // make may open stores of its own, so the list is emptied to let the count below cover only the
  // open under test.
  warnings_.clear();
  const std::string original = readFile(file_);
  ASSERT_FALSE(original.empty());
  // The -wal is looked for and copied before the store opens, because opening a database can
  // create, change or remove that file.
  const fs::path wal = withSuffix(file_, "-wal");
  const bool hasWal = fs::exists(wal);
  const std::string originalWal = hasWal ? readFile(wal) : "";

  {
    auto store = open();
    ASSERT_EQ(warnings_.size(), 1u);
    const fs::path aside = withSuffix(file_, ".damaged");
    EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(aside.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(GetParam().reason), std::string::npos) << warnings_[0];
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the contents
    // of two binary files.
    EXPECT_TRUE(readFile(aside) == original) << "the moved file differs from the original";
    if (hasWal) {
      EXPECT_TRUE(readFile(withSuffix(aside, "-wal")) == originalWal) << "its -wal differs";
    }

    switch (GetParam().carried) {
      case Carried::Nothing:
        EXPECT_FALSE(store->has("entry1"));
        break;
      case Carried::AllButTheBadRow:
        EXPECT_FALSE(store->has("entry5"));
        EXPECT_EQ(store->getInt("entry1"), 1);
        EXPECT_EQ(store->getInt("entry2999"), 2999);
        break;
      // Which rows outlive this kind of damage is not fixed, so no key is demanded; the loop below
      // still judges those that did.
      case Carried::WhatReads:
        break;
    }
    // A row may be lost but must not come back wrong: any entry that is present has to hold its
    // own number. Where nothing is carried the loop finds no keys and passes.
    for (int32_t i = 0; i < 3000; ++i) {
      const std::string key = "entry" + std::to_string(i);
      if (store->has(key)) {
        EXPECT_EQ(store->getInt(key), i) << key;
      }
    }
    store->setInt("after", 12);
  }
  // The new save must hold a write across a reopen, and this second open must add no warning of
  // its own.
  EXPECT_EQ(open()->getInt("after"), 12);
  EXPECT_EQ(warnings_.size(), 1u) << warnings_.back();
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamageTest,
    ::testing::Values(
        DamageCase{"RandomBytes",
                   [](StoreTest&, const fs::path& file) { writeFile(file, randomBytes(8192, 7)); },
                   "cannot be read (file is not a database)"},
        DamageCase{"TruncatedSave",
                   [](StoreTest& test, const fs::path& file) {
                     test.makeBigSave();
                     // Cutting the file in half leaves the header intact, so it still opens as a
                     // database but refers to pages that are gone.
                     fs::resize_file(file, fs::file_size(file) / 2);
                   },
                   "malformed", Carried::WhatReads},
        DamageCase{"OverwrittenPages",
                   [](StoreTest& test, const fs::path& file) {
                     test.makeBigSave();
                     std::string bytes = readFile(file);
                     const std::string noise = randomBytes(8192, 11);
                     // Replaces 8192 bytes from the middle with noise of equal length, so the file
                     // keeps its size and its header and only inner pages are ruined.
                     bytes.replace(bytes.size() / 2, noise.size(), noise);
                     writeFile(file, bytes);
                   },
                   "malformed", Carried::WhatReads},
        DamageCase{"SomeoneElsesDatabase",
                   [](StoreTest&, const fs::path& file) {
                     rawExec(file,
                             "CREATE TABLE scores (name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES ('ann', 3);");
                   },
                   "not a ringshot save (application_id 0x00000000, tables scores)"},
        // Its tables live in the -wal: the file must move with it, and unchanged.
        DamageCase{"SomeoneElsesWalDatabase",
                   [](StoreTest&, const fs::path& file) {
                     sqlite3* db = nullptr;
                     ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                     sqlite3_exec(db,
                                  "PRAGMA journal_mode = WAL;"
                                  "CREATE TABLE scores (name TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES ('ann', 3);",
                                  nullptr, nullptr, nullptr);
                     // Closing the last connection normally copies the -wal into the main file and
                     // deletes it. This switch stops that, so the table stays in the -wal, and the
                     // size check below makes sure of it.
                     sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                     sqlite3_close(db);
                     ASSERT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);
                   },
                   "tables scores"},
        DamageCase{"RandomBytesWithRandomWal",
                   [](StoreTest&, const fs::path& file) {
                     writeFile(file, randomBytes(4096, 1));
                     writeFile(withSuffix(file, "-wal"), randomBytes(4096, 2));
                   },
                   "not a database"},
        // No tables, nothing that says whose it is, but a list of free pages that points past
        // the file's end: the save must not be built on it (found by fuzzing).
        DamageCase{"EmptyDatabaseWithABrokenFreePageList",
                   [](StoreTest&, const fs::path& file) {
                     // Dropping the table leaves no tables but gives its page back to the free
                     // list, so the file has such a list to break.
                     rawExec(file, "CREATE TABLE gone (x); DROP TABLE gone;");
                     std::string bytes = readFile(file);
                     // The patch covers bytes 32 to 35 of the file header, so the file must be
                     // long enough to hold them.
                     ASSERT_GE(bytes.size(), 40u);
                     // The number is stored big-endian: 0, 0, 1, 0 is 1 * 256 + 0 = 256, far past
                     // the end of this tiny file. The explicit length 4 is needed because the
                     // literal starts with a NUL.
                     bytes.replace(32, 4, std::string("\0\0\1\0", 4));  // first free page: 256
                     writeFile(file, bytes);
                   },
                   "corrupt (Main freelist: invalid page number 256"},
        DamageCase{"OtherApplicationId",
                   [](StoreTest&, const fs::path& file) {
                     // 1234 is 0x4D2, which the warning pads to eight digits. The file has no
                     // tables, so here the reason names none.
                     rawExec(file, "PRAGMA application_id = 1234;");
                   },
                   "not a ringshot save (application_id 0x000004D2)"},
        DamageCase{"OurSaveWithAForeignTable",
                   [](StoreTest& test, const fs::path& file) {
                     test.makeBigSave();
                     // The entries would still read, yet one unknown table is enough to refuse the
                     // whole file, and nothing is carried over.
                     rawExec(file, "CREATE TABLE extra (x);");
                   },
                   "tables this build does not know"},
        DamageCase{"NewerSaveFormat",
                   [](StoreTest& test, const fs::path& file) {
                     test.makeBigSave();
                     // One above the version 2 that this build writes. The rows are intact but not
                     // carried, as a newer format may mean something else by them.
                     rawExec(file, "PRAGMA user_version = 3;");
                   },
                   "newer ringshot"},
        DamageCase{"BrokenConstraint",
                   [](StoreTest& test, const fs::path& file) {
                     test.makeBigSave();
                     rawExec(file,
                             "PRAGMA ignore_check_constraints = ON;"
                             "UPDATE key_values SET kind = 'text' WHERE key = 'entry5';");
                   },
                   "corrupt (CHECK constraint failed in key_values)", Carried::AllButTheBadRow}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST_F(StoreTest, DamagedFileNeverReplacesAnEarlierOne) {
  // Two earlier damaged files already hold the plain name and "-2", so the next one has to take
  // "-3" and leave both as they are.
  writeFile(withSuffix(file_, ".damaged"), "first");
  writeFile(withSuffix(file_, ".damaged-2"), "second");
  const std::string bytes = randomBytes(1000, 3);
  writeFile(file_, bytes);
  open();
  ASSERT_EQ(warnings_.size(), 1u);
  const fs::path third = withSuffix(file_, ".damaged-3");
  EXPECT_NE(warnings_[0].find(third.string()), std::string::npos) << warnings_[0];
  EXPECT_EQ(readFile(withSuffix(file_, ".damaged")), "first");
  EXPECT_EQ(readFile(withSuffix(file_, ".damaged-2")), "second");
  EXPECT_EQ(readFile(third), bytes);
}

TEST_F(StoreTest, UnusableFolderFallsBackToMemory) {
  // An ordinary file stands where the save's folder should be, so neither the folder nor a
  // database can be made there.
  const fs::path blocker = dir_ / "not-a-folder";
  writeFile(blocker, "mine");
  const fs::path file = blocker / "progress.db";
  auto store = open(file);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(file.string()), std::string::npos) << warnings_[0];
  store->setInt("a", 3);
  EXPECT_EQ(store->getInt("a"), 3);
  // The write adds no second warning: the fallback is reported at open and then works quietly in
  // memory.
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(readFile(blocker), "mine");
}

TEST_F(StoreTest, FailedWritesStayInMemoryAndAreReportedOnce) {
  auto store = open();
  store->setInt("kept", 1);

  // Another connection holding the write lock makes every write of ours fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // The lock is held by a second connection until its ROLLBACK, so both writes below are refused
  // while it lasts.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setInt("a", 1);
  store->setFloat("b", 2.0f);
  // A refused write still counts for the running game: reads give the new values though the file
  // lacks them.
  EXPECT_EQ(store->getInt("a"), 1);
  EXPECT_EQ(store->getFloat("b"), 2.0f);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The next write takes every refused one with it, "b" as well as "a" set again.
  store->setInt("a", 1);
  store->setInt("c", 3);
  EXPECT_EQ(warnings_.size(), 1u);
  // Needed before the assignment below, which would otherwise run open() while the old store still
  // had the file.
  store.reset();

  store = open();
  EXPECT_EQ(store->getInt("kept"), 1);
  EXPECT_EQ(store->getInt("a"), 1);
  EXPECT_EQ(store->getFloat("b"), 2.0f);
  EXPECT_EQ(store->getInt("c"), 3);
}

}  // namespace
}  // namespace rs::engine
