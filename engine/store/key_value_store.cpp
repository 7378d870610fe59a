#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rs::engine {
namespace {

namespace fs = std::filesystem;

// "RSAV" (ringshot save): tells our save files from every other SQLite database.
constexpr int32_t kApplicationId = 0x52534156;
// Bumped whenever the layout of the file changes; older layouts get migrated, newer are refused.
constexpr int32_t kSchemaVersion = 1;
// A second copy of the game writing the same file at the same moment gets this long to finish.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kTable = "key_values";
// Floats are kept as their bit pattern rather than as REAL: SQLite stores a NaN as NULL, while
// the bit pattern of every float, -0.0f and NaN included, comes back exactly.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS key_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    " value INTEGER NOT NULL"
    "  CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID";
constexpr const char* kWrite =
    "INSERT OR REPLACE INTO key_values (key, kind, value) VALUES (?1, ?2, ?3)";

struct Column {
  std::string_view name;
  std::string_view type;
  int64_t primaryKey;
};
constexpr std::array<Column, 3> kColumns = {
    {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "INTEGER", 0}}};

// Companion files SQLite keeps next to the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

const char* kindName(bool isFloat) {
  return isFloat ? "float" : "int";
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The file reads fine but what it holds is not a save this build can use.
class BadContents : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(sqlite3* db, int rc) {
  throw SqlError(rc, sqlite3_errmsg(db));
}

Stmt prepare(sqlite3* db, const char* sql, unsigned int flags = 0) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &stmt, nullptr);
  Stmt owned(stmt);
  if (rc != SQLITE_OK) fail(db, rc);
  return owned;
}

bool step(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db, rc);
}

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return;
  const std::string text = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  throw SqlError(rc, text);
}

std::string text(sqlite3_stmt* stmt, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (chars == nullptr) return {};
  return std::string(chars, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

int64_t queryInt(sqlite3* db, const char* sql) {
  const Stmt stmt = prepare(db, sql);
  if (!step(db, stmt.get())) throw BadContents(std::string("no answer to ") + sql);
  return sqlite3_column_int64(stmt.get(), 0);
}

// Failures that come from the file's contents, as opposed to its surroundings (another copy of
// the game holding a lock, a full disk, missing permission), which moving the file would not fix.
bool isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
      return false;
    case SQLITE_IOERR:
      return code == SQLITE_IOERR || code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ ||
             code == SQLITE_IOERR_CORRUPTFS;
    default:
      return true;
  }
}

std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::string hex32(int64_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned int>(value & 0xFFFFFFFF));
  return buffer;
}

std::string list(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

struct Row {
  std::string key;
  bool isFloat = false;
  int32_t bits = 0;
};

void checkColumns(sqlite3* db) {
  const Stmt stmt = prepare(db, "PRAGMA table_info(key_values)");
  size_t count = 0;
  while (step(db, stmt.get())) {
    const bool known = count < kColumns.size() && text(stmt.get(), 1) == kColumns[count].name &&
                       text(stmt.get(), 2) == kColumns[count].type &&
                       sqlite3_column_int64(stmt.get(), 5) == kColumns[count].primaryKey;
    if (!known) throw BadContents("its table key_values has columns this build does not know");
    ++count;
  }
  if (count != kColumns.size()) throw BadContents("its table key_values is missing columns");
}

std::vector<Row> loadRows(sqlite3* db) {
  std::vector<Row> rows;
  const Stmt stmt = prepare(db, "SELECT key, kind, value FROM key_values");
  while (step(db, stmt.get())) {
    Row row;
    row.key = text(stmt.get(), 0);
    const std::string kind = text(stmt.get(), 1);
    const int64_t value = sqlite3_column_int64(stmt.get(), 2);
    const bool valid = sqlite3_column_type(stmt.get(), 0) == SQLITE_TEXT &&
                       (kind == "int" || kind == "float") &&
                       sqlite3_column_type(stmt.get(), 2) == SQLITE_INTEGER && value >= INT32_MIN &&
                       value <= INT32_MAX;
    if (!valid) throw BadContents("it holds an invalid entry for key '" + row.key + "'");
    row.isFloat = kind == "float";
    row.bits = static_cast<int32_t>(value);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Reads everything at open so that damage shows now rather than halfway through a game. Returns
// false for a file that holds no database yet (a 0-byte file, or one a crash left empty).
bool inspect(sqlite3* db, std::vector<Row>& rows) {
  const int64_t applicationId = queryInt(db, "PRAGMA application_id");
  const int64_t version = queryInt(db, "PRAGMA user_version");
  std::vector<std::string> objects;
  bool onlyOurTable = true;
  {
    const Stmt stmt = prepare(
        db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while (step(db, stmt.get())) {
      objects.push_back(text(stmt.get(), 1));
      onlyOurTable = onlyOurTable && text(stmt.get(), 0) == "table" && objects.back() == kTable;
    }
  }
  if (applicationId == 0 && version == 0 && objects.empty()) return false;
  if (applicationId != kApplicationId) {
    std::string reason = "it is not a ringshot save (application_id " + hex32(applicationId);
    if (!objects.empty()) reason += ", tables " + list(objects);
    throw BadContents(reason + ")");
  }
  {
    const Stmt stmt = prepare(db, "PRAGMA quick_check");
    std::vector<std::string> problems;
    while (step(db, stmt.get())) problems.push_back(text(stmt.get(), 0));
    if (problems.size() != 1 || problems.front() != "ok") {
      throw BadContents("it is corrupt (" + (problems.empty() ? "no report" : problems.front()) +
                        (problems.size() > 1 ? ", and more" : "") + ")");
    }
  }
  if (version > kSchemaVersion) {
    throw BadContents("it was written by a newer ringshot (save format " + std::to_string(version) +
                      ", this build reads up to " + std::to_string(kSchemaVersion) + ")");
  }
  if (version != kSchemaVersion) {
    throw BadContents("its save format " + std::to_string(version) + " is unknown");
  }
  if (!onlyOurTable || objects.size() != 1) {
    throw BadContents("it holds tables this build does not know (" + list(objects) + ")");
  }
  checkColumns(db);
  rows = loadRows(db);
  return true;
}

struct Attempt {
  Db db;
  Stmt write;
  std::vector<Row> rows;
  bool damaged = false;
  std::string problem;
};

void createSchema(sqlite3* db) {
  try {
    exec(db, "BEGIN IMMEDIATE");
    exec(db, kCreateTable);
    exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
    exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
    exec(db, "COMMIT");
  } catch (const SqlError&) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

Attempt attempt(const fs::path& path, Durability durability) {
  Attempt result;
  bool inspecting = true;
  try {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    result.db.reset(raw);
    if (rc != SQLITE_OK) {
      if (raw == nullptr) throw SqlError(rc, sqlite3_errstr(rc));
      fail(raw, rc);
    }
    sqlite3* db = result.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a -wal into it: a file that gets
    // moved aside keeps the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const bool filled = inspect(db, result.rows);
    inspecting = false;
    if (!filled) createSchema(db);
    try {
      exec(db, "PRAGMA journal_mode = WAL");
    } catch (const SqlError&) {
      // A file we may only read stays in its mode; the first write reports the real trouble.
    }
    exec(db, durability == Durability::Full ? "PRAGMA synchronous = FULL"
                                            : "PRAGMA synchronous = NORMAL");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.write = prepare(db, kWrite, SQLITE_PREPARE_PERSISTENT);
  } catch (const SqlError& error) {
    result.write.reset();
    result.db.reset();
    result.damaged = inspecting && isDamage(error.code());
    result.problem = result.damaged ? "it cannot be read (" + std::string(error.what()) + ")"
                                    : std::string(error.what());
  } catch (const BadContents& error) {
    result.write.reset();
    result.db.reset();
    result.damaged = true;
    result.problem = error.what();
  }
  return result;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

bool taken(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// Renames the file and its companions to the first free "<file>.damaged", "<file>.damaged-2",
// ... and never deletes or overwrites anything.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = withSuffix(file, n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    bool free = !taken(target);
    for (const char* companion : kCompanions) free = free && !taken(withSuffix(target, companion));
    if (!free) continue;

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* companion : kCompanions) {
      const fs::path from = withSuffix(file, companion);
      if (!taken(from)) continue;
      fs::rename(from, withSuffix(target, companion), ec);
      if (ec) {
        error = "moved it to " + quoted(target) + " but not " + quoted(from) + ": " + ec.message();
        return std::nullopt;
      }
    }
    return target;
  }
  error = "every name up to " + quoted(withSuffix(file, ".damaged-999")) + " is taken";
  return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, Warn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

KeyValueStore::~KeyValueStore() {
  sqlite3_finalize(write_);
  sqlite3_close_v2(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& path,
                                                   Durability durability, Warn warn) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, std::move(warn)));
  store->connect(durability);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, {}));
}

void KeyValueStore::connect(Durability durability) {
  const std::string memoryOnly = "; this run's progress will be lost when the game closes";
  if (path_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec) {
      report("cannot create the folder of save file " + quoted(path_) + " (" + ec.message() + ")" +
             memoryOnly);
      return;
    }
  }

  Attempt opened = attempt(path_, durability);
  if (opened.damaged) {
    std::string error;
    const std::optional<fs::path> movedTo = moveAside(path_, error);
    if (!movedTo) {
      report("save file " + quoted(path_) + " is unusable: " + opened.problem +
             "; it could not be moved aside (" + error + ") and was left as it is" + memoryOnly);
      return;
    }
    report("save file " + quoted(path_) + " is unusable: " + opened.problem + "; moved it to " +
           quoted(*movedTo) + " and started a fresh save");
    opened = attempt(path_, durability);
  }
  if (!opened.db) {
    report("cannot open save file " + quoted(path_) + " (" + opened.problem + ")" + memoryOnly);
    return;
  }

  for (Row& row : opened.rows) {
    entries_[std::move(row.key)] = Entry{row.isFloat ? Kind::Float : Kind::Int, row.bits, true};
  }
  write_ = opened.write.release();
  db_ = opened.db.release();
}

const std::filesystem::path& KeyValueStore::path() const {
  return path_;
}

int32_t KeyValueStore::getInt(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.kind == Kind::Int ? it->second.bits : 0;
}

float KeyValueStore::getFloat(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.kind != Kind::Float) return 0.0f;
  return std::bit_cast<float>(it->second.bits);
}

bool KeyValueStore::has(std::string_view key) const {
  return entries_.find(key) != entries_.end();
}

void KeyValueStore::setInt(std::string_view key, int32_t value) {
  set(key, Kind::Int, value);
}

void KeyValueStore::setFloat(std::string_view key, float value) {
  set(key, Kind::Float, std::bit_cast<int32_t>(value));
}

void KeyValueStore::set(std::string_view key, Kind kind, int32_t bits) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{}).first;
  } else if (it->second.saved && it->second.kind == kind && it->second.bits == bits) {
    // Games set the same value every frame; with Durability::Full each write costs a flush.
    return;
  }
  it->second = Entry{kind, bits, false};
  it->second.saved = write(key, kind, bits);
}

bool KeyValueStore::write(std::string_view key, Kind kind, int32_t bits) {
  if (write_ == nullptr) return true;  // in memory by design, or already reported at open

  // One statement in autocommit mode: committed by the time sqlite3_step returns.
  sqlite3_bind_text64(write_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(write_, 2, kindName(kind == Kind::Float), -1, SQLITE_STATIC);
  sqlite3_bind_int(write_, 3, bits);
  const int rc = sqlite3_step(write_);
  const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
  if (rc == SQLITE_DONE) return true;

  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!writeFailureReported_) {
    writeFailureReported_ = true;
    report("could not write '" + std::string(key) + "' to save file " + quoted(path_) + " (" +
           error + "); progress that fails to save is kept only until the game closes");
  }
  return false;
}

void KeyValueStore::report(const std::string& message) const {
  if (warn_) warn_(message);
}

}  // namespace rs::engine
