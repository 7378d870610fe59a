// One write through the game's store against the bare SQLite statement it
// stands on, on a file with the same pragmas; and the writes of one failure.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/level_setup.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"

namespace rs::bench {
namespace {

namespace fs = std::filesystem;

// The benchmarks' save files, in a folder removed when the program ends.
const fs::path& scratchDir() {
  // Made on the first call and destroyed at normal program exit, which is when the folder goes.
  // The process id in its name keeps two runs at the same time out of each other's files.
  static const struct Scratch {
    Scratch() : path(fs::temp_directory_path() / ("ringshot-bench-" + std::to_string(getpid()))) {
      fs::create_directories(path);
    }
    ~Scratch() {
      // The overload taking an error code reports a failed removal there instead of throwing, and
      // an exception leaving a destructor would end the program.
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
    fs::path path;
  } scratch;
  return scratch.path;
}

// The library may call a benchmark function several times while it settles the iteration count, so
// each call has to start from an empty database. The -wal and -shm files go with it: SQLite keeps
// them beside the main file, and a leftover log belongs to the old database. Removing a file that
// isn't there is no error.
fs::path freshFile(const std::string& name) {
  const fs::path file = scratchDir() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix));
  return file;
}

// The argument comes from durabilities(): 0 gives Normal, 1 gives Full.
engine::Durability durabilityOf(const benchmark::State& state) {
  return state.range(0) != 0 ? engine::Durability::Full : engine::Durability::Normal;
}

// The schema, pragmas and statement of the game's save file, used directly.
class BareStore {
 public:
  BareStore(const fs::path& file, engine::Durability durability, bool upsert) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
    exec("PRAGMA journal_mode = WAL");
    exec(durability == engine::Durability::Full ? "PRAGMA synchronous = FULL"
                                                : "PRAGMA synchronous = NORMAL");
    // The table has to exist before the statement below is prepared, since SQLite compiles a
    // statement against the schema.
    exec(
        "CREATE TABLE IF NOT EXISTS key_values (key TEXT PRIMARY KEY NOT NULL,"
        " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
        " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648"
        " AND 2147483647)) WITHOUT ROWID");
    // The two statements leave the same row behind. REPLACE deletes the row holding the key and
    // inserts a new one; the upsert changes the existing row.
    const char* sql = upsert ? "INSERT INTO key_values (key, kind, value) VALUES (?1, ?2, ?3)"
                               " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind,"
                               " value = excluded.value"
                             : "INSERT OR REPLACE INTO key_values (key, kind, value)"
                               " VALUES (?1, ?2, ?3)";
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr) !=
        SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_));
    }
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has an
  // unfinalized statement.
  ~BareStore() {
    sqlite3_finalize(write_);
    sqlite3_close(db_);
  }
  // No transaction is opened around it, so each call commits on its own and bears the whole cost
  // of the durability chosen.
  void set(const std::string& key, const char* kind, int32_t value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and kind must stay alive
    // until the step below is done.
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(write_, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_int(write_, 3, value);
    if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    // A statement that has been stepped must be reset before it takes new bindings. The old
    // bindings survive the reset, and the next call overwrites all three.
    sqlite3_reset(write_);
  }

 private:
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_));
    }
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
};

// The callback turns a message from the store into an exception, so that it can't pass unnoticed
// in a measurement.
std::unique_ptr<engine::KeyValueStore> openStore(const fs::path& file,
                                                 engine::Durability durability) {
  return engine::KeyValueStore::open(file, durability,
                                     [](const std::string& m) { throw std::runtime_error(m); });
}

// The store skips a write of the value a key already holds, so every
// iteration writes a new one.
void BM_StoreWrite(benchmark::State& state) {
  auto store = openStore(freshFile("store.db"), durabilityOf(state));
  int32_t value = 0;
  for (auto _ : state) store->setInt("skore", ++value);
}

void BM_BareReplace(benchmark::State& state) {
  BareStore bare(freshFile("replace.db"), durabilityOf(state), false);
  int32_t value = 0;
  const std::string key = "skore";
  for (auto _ : state) bare.set(key, "int", ++value);
}

void BM_BareUpsert(benchmark::State& state) {
  BareStore bare(freshFile("upsert.db"), durabilityOf(state), true);
  int32_t value = 0;
  const std::string key = "skore";
  for (auto _ : state) bare.set(key, "int", ++value);
}

// The store writes of a real failure: the first shipped level whose flight
// ends with a ball meeting a pin, the writes of that frame read back from the
// trace.
struct Write {
  std::string key;
  bool isFloat = false;
  int32_t value = 0;
};
// Keeps the order in which the trace lists the writes, and keeps a key written twice as two
// entries. A float loses its fraction, 2.7 becoming 2, because the bare table takes integers only.
std::vector<Write> writesOf(test::LevelWorld& level, const nlohmann::json& frame) {
  std::vector<Write> out;
  for (const auto& e : level.events("store")) {
    if (e["frame"] != frame) continue;
    const bool isFloat = e["type"] == "float";
    out.push_back(
        {e["key"].get<std::string>(), isFloat,
         isFloat ? static_cast<int32_t>(e["value"].get<float>()) : e["value"].get<int32_t>()});
  }
  return out;
}

// The search plays whole flights, so its result is kept for later calls. If it throws, nothing is
// kept and the next call searches again.
const std::vector<Write>& failureWrites() {
  static const std::vector<Write> writes = [] {
    for (int32_t index = 1; index <= levelCount(); ++index) {
      test::LevelWorld level(shippedContent());
      loadAndSettle(level, index, 30);
      for (int32_t i = 0; i < kFlightFrames; ++i) flightFrame(level, i, kOneStepTicks);
      const auto death = level.events("store", "key", "death");
      if (death.empty()) continue;
      // The frame of the first "death" write picks out all the store writes made in that same
      // frame.
      return writesOf(level, death.front()["frame"]);
    }
    throw std::runtime_error("no shipped level failed in a flight");
  }();
  return writes;
}

void BM_StoreFailureWrites(benchmark::State& state) {
  auto store = openStore(freshFile("failure.db"), durabilityOf(state));
  // Fetched ahead of the loop, so that the search for a failing level isn't timed.
  const auto& writes = failureWrites();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const Write& w : writes) {
      if (w.isFloat) {
        // Adding the round moves the value on each iteration: a recorded 5 is written as 6, then
        // 7, then 8.
        store->setFloat(w.key, static_cast<float>(w.value + round));
      } else {
        store->setInt(w.key, w.value + round);
      }
    }
  }
  // An iteration makes this many writes, so the time reported is for the whole failure, not for
  // one key.
  state.counters["keys"] = static_cast<double>(writes.size());
}

void BM_BareFailureWrites(benchmark::State& state) {
  BareStore bare(freshFile("bare-failure.db"), durabilityOf(state), false);
  const auto& writes = failureWrites();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const Write& w : writes) bare.set(w.key, w.isFloat ? "float" : "int", w.value + round);
  }
  state.counters["keys"] = static_cast<double>(writes.size());
}

// The two side by side, write for write: the disk's ups and downs (a flush
// with synchronous FULL takes from 0.1 to several ms on a shared disk) fall
// on both alike, so their ratio holds where separate runs disagree. The time
// reported is the store's; the counters give both and the ratio.
void pairedWrites(benchmark::State& state, bool failure) {
  using Clock = std::chrono::steady_clock;
  auto store = openStore(freshFile("paired-store.db"), durabilityOf(state));
  BareStore bare(freshFile("paired-bare.db"), durabilityOf(state), false);
  const std::vector<Write> single = {{"skore", false, 0}};
  const auto& writes = failure ? failureWrites() : single;
  Clock::duration storeTime{};
  Clock::duration bareTime{};
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    const auto start = Clock::now();
    for (const Write& w : writes) {
      if (w.isFloat) {
        store->setFloat(w.key, static_cast<float>(w.value + round));
      } else {
        store->setInt(w.key, w.value + round);
      }
    }
    // One reading ends the store's share and starts the bare one's.
    const auto middle = Clock::now();
    for (const Write& w : writes) bare.set(w.key, w.isFloat ? "float" : "int", w.value + round);
    const auto end = Clock::now();
    storeTime += middle - start;
    bareTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  // The round has counted the iterations, so this is a mean: 30 ms over 1000 rounds gives 30 us.
  const double storeUs = std::chrono::duration<double, std::micro>(storeTime).count() / round;
  const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / round;
  state.counters["keys"] = static_cast<double>(writes.size());
  state.counters["store_us"] = storeUs;
  state.counters["bare_us"] = bareUs;
  state.counters["store_over_bare"] = storeUs / bareUs;
}

void BM_PairedWrite(benchmark::State& state) {
  pairedWrites(state, false);
}
void BM_PairedFailureWrites(benchmark::State& state) {
  pairedWrites(state, true);
}

void durabilities(benchmark::internal::Benchmark* b) {
  b->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_StoreWrite)->Apply(durabilities);
BENCHMARK(BM_BareReplace)->Apply(durabilities);
BENCHMARK(BM_BareUpsert)->Apply(durabilities);
BENCHMARK(BM_StoreFailureWrites)->Apply(durabilities);
BENCHMARK(BM_BareFailureWrites)->Apply(durabilities);
// Manual time makes the library report what SetIterationTime was given; otherwise the bare writes
// would count too.
BENCHMARK(BM_PairedWrite)->Apply(durabilities)->UseManualTime();
BENCHMARK(BM_PairedFailureWrites)->Apply(durabilities)->UseManualTime();

}  // namespace
}  // namespace rs::bench
