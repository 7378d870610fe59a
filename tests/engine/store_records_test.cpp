// The records table: ringshot's own records beside the game's keys, with the keys' durability.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/engine/raw_sqlite.h"
#include "tests/engine/sqlite_integrity.h"
#include "tests/kit/files.h"

namespace rs::engine {
namespace {

namespace fs = std::filesystem;
using Record = KeyValueStore::Record;

// Every row of a query as "a|b|c" lines, the way another program would read the file.
std::vector<std::string> rawRows(const fs::path& path, const std::string& sql) {
  // A failed open is reported here, and a query that cannot be prepared leaves rows empty, so the
  // caller's comparison fails too. The connection is read-only, so looking at the file cannot
  // create or change it.
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // SQLite hands integers back as text and gives a null pointer for SQL NULL, which must not
        // reach std::string. A row with the columns daily, 2026-12-24, tries and 5 becomes
        // "daily|2026-12-24|tries|5".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row += (c > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
      }
      rows.push_back(row);
    }
  }
  // The statement has to go before the connection, since sqlite3_close refuses to close while one
  // is still open. Finalizing a null statement does nothing, so the failed prepare needs no branch
  // of its own.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// Gives each test its own folder and save path. The warnings of every store a test opens gather in
// one list, so the counts checked below run across reopens and are not reset by them.
class StoreRecords : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = test::freshDir(std::string("store-records-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    file_ = dir_ / "progress.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The callback holds a pointer to the fixture, so a store must be gone before the fixture is.
  // Stores kept as locals of a test body meet that, and they are closed before TearDown deletes
  // the folder.
  std::unique_ptr<KeyValueStore> open() {
    return KeyValueStore::open(file_, Durability::Normal,
                               [this](const std::string& m) { warnings_.push_back(m); });
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(StoreRecords, LiveInATableOfTheirOwnAndComeBackAfterAReopen) {
  {
    auto store = open();
    store->setInt("level1", 9000);
    store->setRecord("daily", "2026-12-25", {{"bestTicks", 3150}, {"stars", 3}, {"wins", 1}});
    store->setRecord("daily", "2026-12-24", {{"tries", 4}});
    // The seed is the largest 64-bit value: a record's fields are wider than the game's int keys,
    // which are 32-bit.
    store->setRecord("endless", "best",
                     {{"levels", 7}, {"seed", std::numeric_limits<int64_t>::max()}});
    // A record is replaced whole: a field it no longer has is gone.
    store->setRecord("daily", "2026-12-24", {{"tries", 5}, {"wins", 0}});
  }
  // Only the key written with setInt may be here. The block above has closed the store, so the raw
  // reader sees the finished file.
  EXPECT_EQ(rawRows(file_, "SELECT key FROM key_values"), std::vector<std::string>{"level1"});
  // Rows come out by entry and then by field, though the 25th was written before the 24th. "tries"
  // shows 5 and not 4, from the second write of that record.
  EXPECT_EQ(rawRows(file_, "SELECT book, entry, field, value FROM records WHERE book = 'daily'"),
            (std::vector<std::string>{"daily|2026-12-24|tries|5", "daily|2026-12-24|wins|0",
                                      "daily|2026-12-25|bestTicks|3150", "daily|2026-12-25|stars|3",
                                      "daily|2026-12-25|wins|1"}));

  auto store = open();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  EXPECT_EQ(store->getInt("level1"), 9000);
  EXPECT_EQ(store->record("daily", "2026-12-24"), (Record{{"tries", 5}, {"wins", 0}}));
  EXPECT_EQ(store->record("endless", "best").at("seed"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store->entries("daily"), (std::vector<std::string>{"2026-12-24", "2026-12-25"}));
  // An unknown book or entry reads as empty and raises no error, so hasRecord is what tells a
  // missing record apart.
  EXPECT_TRUE(store->entries("nothing").empty());
  EXPECT_FALSE(store->hasRecord("daily", "2026-12-23"));
  EXPECT_TRUE(store->record("daily", "2026-12-23").empty());
  // A record's name never reaches a key of the game's table.
  EXPECT_FALSE(store->has("daily"));
}

TEST_F(StoreRecords, ASaveOfTheFirstFormatGainsTheTableAndKeepsItsKeys) {
  // Builds a version 1 save by hand, with key_values as its only table. 1381187926 is 0x52534156,
  // the application_id that store_test.cpp expects in a save; with another id the file would count
  // as someone else's and be moved aside.
  rawExec(file_,
          "PRAGMA application_id = 1381187926; PRAGMA user_version = 1;"
          " CREATE TABLE key_values (key TEXT PRIMARY KEY NOT NULL,"
          " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
          " value INTEGER NOT NULL"
          "  CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
          ") WITHOUT ROWID;"
          " INSERT INTO key_values VALUES ('yuklulevel', 'int', 12), ('rehber', 'int', 1);");
  {
    auto store = open();
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(store->getInt("yuklulevel"), 12);
    EXPECT_EQ(store->getInt("rehber"), 1);
    store->setRecord("menu", "howToPlay", {{"seen", 1}});
  }
  // The version rises from 1 to 2 in the same file. With no .damaged copy beside it, the save was
  // upgraded in place and not rebuilt.
  EXPECT_EQ(rawRows(file_, "PRAGMA user_version"), std::vector<std::string>{"2"});
  EXPECT_FALSE(fs::exists(dir_ / "progress.db.damaged"));
  auto store = open();
  EXPECT_EQ(store->record("menu", "howToPlay"), (Record{{"seen", 1}}));
  EXPECT_EQ(store->getInt("yuklulevel"), 12);
}

// A damaged save of ours: what the records table still gives is carried with the keys.
TEST_F(StoreRecords, ADamagedSaveCarriesItsReadableRecordsIntoTheFreshOne) {
  {
    auto store = open();
    store->setInt("yuklulevel", 3);
    store->setRecord("daily", "2026-01-01", {{"stars", 2}});
    store->setRecord("daily", "2026-01-02", {{"stars", 3}});
  }
  rawExec(file_,
          "PRAGMA ignore_check_constraints = ON;"
          " UPDATE records SET value = 'three' WHERE entry = '2026-01-02'");
  auto store = open();
  // ASSERT and not EXPECT, because the next lines index warnings_[0].
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("CHECK constraint failed in records"), std::string::npos)
      << warnings_[0];
  EXPECT_TRUE(fs::exists(dir_ / "progress.db.damaged"));
  EXPECT_EQ(store->getInt("yuklulevel"), 3);
  EXPECT_EQ(store->record("daily", "2026-01-01"), (Record{{"stars", 2}}));
  // The spoiled row held the record's only field, so no trace of that entry is carried over.
  EXPECT_FALSE(store->hasRecord("daily", "2026-01-02"));
  store->setRecord("daily", "2026-01-03", {{"stars", 1}});
  // Closed first so that the next open() is the only one on the file; the test of a second running
  // game shows that another open store changes what a new one may write.
  store.reset();
  EXPECT_EQ(open()->entries("daily"), (std::vector<std::string>{"2026-01-01", "2026-01-03"}));
}

TEST_F(StoreRecords, AFileRemovedUnderTheGameGetsItsRecordsBackInTheNewOne) {
  auto store = open();
  store->setRecord("endless", "best", {{"levels", 4}, {"seed", 99}});
  // The store is still open, and "endless" was saved only in the file that now goes. The next
  // write has to notice the loss and bring that earlier record along with its own.
  fs::remove(file_);
  store->setRecord("daily", "2026-05-05", {{"wins", 1}});
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("was removed"), std::string::npos) << warnings_[0];
  store.reset();
  // Checked between the two stores, so it judges the file as the first one left it.
  EXPECT_EQ(test::integrityCheck(file_), "ok");
  auto reopened = open();
  EXPECT_EQ(reopened->record("endless", "best"), (Record{{"levels", 4}, {"seed", 99}}));
  EXPECT_EQ(reopened->record("daily", "2026-05-05"), (Record{{"wins", 1}}));
}

// A second game on the same save reads the records and writes none of its own.
TEST_F(StoreRecords, ASecondRunningGameReadsThemAndWritesNothing) {
  auto first = open();
  first->setRecord("endless", "best", {{"levels", 2}});
  auto second = open();
  // The first store stays open, so opening the second is what brings the single warning.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(second->record("endless", "best"), (Record{{"levels", 2}}));
  second->setRecord("endless", "best", {{"levels", 9}});
  // The second store answers with its own 9 although the file keeps 2: its writes live in its
  // memory and end with it.
  EXPECT_EQ(second->record("endless", "best"), (Record{{"levels", 9}}));
  // Both stores are closed before the last open(), so the 2 it reads comes from the file and not
  // from either store's memory.
  second.reset();
  first.reset();
  EXPECT_EQ(open()->record("endless", "best"), (Record{{"levels", 2}}));
}

TEST_F(StoreRecords, TheCommittedListNamesEachWriteOnce) {
  auto store = KeyValueStore::inMemory();
  store->keepCommitted(true);
  store->setRecord("menu", "howToPlay", {{"seen", 1}});
  store->setRecord("menu", "howToPlay", {{"seen", 1}});
  // Turning the list off does not drop what it already holds: both writes are still there to take.
  store->keepCommitted(false);
  const auto committed = store->takeCommittedRecords();
  ASSERT_EQ(committed.size(), 2u);  // a write of the saved value counts at once, as for keys
  EXPECT_EQ(committed[0].book, "menu");
  EXPECT_EQ(committed[0].fields, (Record{{"seen", 1}}));
  // Taking the list empties it, so a write is not handed out twice.
  EXPECT_TRUE(store->takeCommittedRecords().empty());
}

}  // namespace
}  // namespace rs::engine
