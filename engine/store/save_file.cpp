#include "engine/store/save_file.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/store/wal_check.h"

namespace rs::engine::save_file {

namespace {

namespace fs = std::filesystem;
using sqlite::SqlError;
using sqlite::Stmt;

// "RSAV" (ringshot save): tells our save files from every other SQLite database.
constexpr int32_t kApplicationId = 0x52534156;
// Bumped whenever the layout of the file changes; older layouts get migrated, newer are refused.
// 1: the key/value table only; 2: ringshot's own records beside it.
constexpr int32_t kSchemaVersion = 2;
constexpr int32_t kFirstRecordsVersion = 2;
// A second copy of the game reading the same file at the same moment gets this long to finish.
constexpr int kBusyTimeoutMs = 250;
// Every write adds a page to the log: folding it back into the file every few writes
// (kCheckpointPages) and cutting it down after keeps the save at a few dozen KiB, so that a nearly
// full disk still takes it.
constexpr int64_t kLogBytesKept = 64 * 1024;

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

constexpr const char* kRecordsTable = "records";
// A row per field of a record, so that a record gains a field without a change of layout.
constexpr const char* kCreateRecords =
    "CREATE TABLE IF NOT EXISTS records ("
    " book TEXT NOT NULL CHECK (typeof(book) = 'text'),"
    " entry TEXT NOT NULL CHECK (typeof(entry) = 'text'),"
    " field TEXT NOT NULL CHECK (typeof(field) = 'text'),"
    " value INTEGER NOT NULL CHECK (typeof(value) = 'integer'),"
    " PRIMARY KEY (book, entry, field)"
    ") WITHOUT ROWID";
constexpr const char* kWriteField =
    "INSERT OR REPLACE INTO records (book, entry, field, value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kClearRecord = "DELETE FROM records WHERE book = ?1 AND entry = ?2";
constexpr const char* kReadRecords = "SELECT book, entry, field, value FROM records";

struct Column {
  std::string_view name;
  std::string_view type;
  int64_t primaryKey;
};
constexpr std::array<Column, 3> kColumns = {
    {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "INTEGER", 0}}};
constexpr std::array<Column, 4> kRecordColumns = {
    {{"book", "TEXT", 1}, {"entry", "TEXT", 2}, {"field", "TEXT", 3}, {"value", "INTEGER", 0}}};

// Companion files SQLite keeps next to the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// The file reads fine but what it holds is not a save this build can use.
class BadContents : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int64_t queryInt(sqlite3* db, const char* sql) {
  const Stmt stmt = sqlite::prepare(db, sql);
  if (!sqlite::step(db, stmt.get())) throw BadContents(std::string("no answer to ") + sql);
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

template <size_t N>
void checkColumns(sqlite3* db, const std::string& table, const std::array<Column, N>& columns) {
  const Stmt stmt = sqlite::prepare(db, ("PRAGMA table_info(" + table + ")").c_str());
  size_t count = 0;
  while (sqlite::step(db, stmt.get())) {
    const bool known = count < columns.size() &&
                       sqlite::text(stmt.get(), 1) == columns[count].name &&
                       sqlite::text(stmt.get(), 2) == columns[count].type &&
                       sqlite3_column_int64(stmt.get(), 5) == columns[count].primaryKey;
    if (!known) {
      throw BadContents("its table " + table + " has columns this build does not know");
    }
    ++count;
  }
  if (count != columns.size()) throw BadContents("its table " + table + " is missing columns");
}

// One row as the game can use it, or nothing for a row of the wrong shape.
std::optional<Row> rowAt(sqlite3_stmt* stmt) {
  Row row;
  row.key = sqlite::text(stmt, 0);
  const std::string kind = sqlite::text(stmt, 1);
  const int64_t value = sqlite3_column_int64(stmt, 2);
  const bool valid =
      sqlite3_column_type(stmt, 0) == SQLITE_TEXT && (kind == "int" || kind == "float") &&
      sqlite3_column_type(stmt, 2) == SQLITE_INTEGER && value >= INT32_MIN && value <= INT32_MAX;
  if (!valid) return std::nullopt;
  row.isFloat = kind == "float";
  row.bits = static_cast<int32_t>(value);
  return row;
}

std::optional<RecordRow> recordAt(sqlite3_stmt* stmt) {
  for (int column = 0; column < 3; ++column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
  }
  if (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER) return std::nullopt;
  return RecordRow{sqlite::text(stmt, 0), sqlite::text(stmt, 1), sqlite::text(stmt, 2),
                   sqlite3_column_int64(stmt, 3)};
}

std::vector<RecordRow> loadRecords(sqlite3* db) {
  std::vector<RecordRow> records;
  const Stmt stmt = sqlite::prepare(db, kReadRecords);
  while (sqlite::step(db, stmt.get())) {
    std::optional<RecordRow> record = recordAt(stmt.get());
    if (!record) {
      throw BadContents("it holds an invalid record in book '" + sqlite::text(stmt.get(), 0) + "'");
    }
    records.push_back(std::move(*record));
  }
  return records;
}

// As readableRows, for the records: every well-formed row up to the first that cannot be read.
std::vector<RecordRow> readableRecords(sqlite3* db) {
  std::vector<RecordRow> records;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, kReadRecords, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return records;
  }
  const Stmt stmt(raw);
  std::map<std::tuple<std::string, std::string, std::string>, size_t> at;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    std::optional<RecordRow> record = recordAt(stmt.get());
    if (!record) continue;
    const auto [it, fresh] =
        at.emplace(std::tuple(record->book, record->entry, record->field), records.size());
    if (fresh) {
      records.push_back(std::move(*record));
    } else {
      records[it->second] = std::move(*record);
    }
  }
  return records;
}

std::vector<Row> loadRows(sqlite3* db) {
  std::vector<Row> rows;
  const Stmt stmt = sqlite::prepare(db, "SELECT key, kind, value FROM key_values");
  while (sqlite::step(db, stmt.get())) {
    std::optional<Row> row = rowAt(stmt.get());
    if (!row) {
      throw BadContents("it holds an invalid entry for key '" + sqlite::text(stmt.get(), 0) + "'");
    }
    rows.push_back(std::move(*row));
  }
  return rows;
}

// What a damaged file of ours still gives: every well-formed row up to the first page that
// cannot be read. A key that appears twice keeps its last row, as the game read it.
std::vector<Row> readableRows(sqlite3* db) {
  std::vector<Row> rows;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM key_values", -1, &raw, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(raw);
    return rows;
  }
  const Stmt stmt(raw);
  std::map<std::string, size_t> at;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    std::optional<Row> row = rowAt(stmt.get());
    if (!row) continue;
    const auto [it, fresh] = at.emplace(row->key, rows.size());
    if (fresh) {
      rows.push_back(std::move(*row));
    } else {
      rows[it->second] = std::move(*row);
    }
  }
  return rows;
}

// The first problem integrity_check reports, on one line.
std::string firstProblem(const std::vector<std::string>& problems) {
  if (problems.empty()) return "no report";
  std::string first = problems.front();
  const std::string banner = "*** in database main ***";
  if (first.rfind(banner, 0) == 0) first.erase(0, banner.size());
  for (char& c : first) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  first.erase(0, first.find_first_not_of(' '));
  return first + (problems.size() > 1 ? ", and more" : "");
}

// integrity_check and not quick_check: only the full check sees rows out of key order, and with
// those a key can end up with two rows, the stale one winning. A save of ours that fails it gives
// what can still be read of it (salvage, none for a file of someone else's).
void checkIntegrity(sqlite3* db, const std::function<void()>& salvage) {
  try {
    const Stmt stmt = sqlite::prepare(db, "PRAGMA integrity_check");
    std::vector<std::string> problems;
    while (sqlite::step(db, stmt.get())) problems.push_back(sqlite::text(stmt.get(), 0));
    if (problems.size() != 1 || problems.front() != "ok") {
      if (salvage) salvage();
      throw BadContents("it is corrupt (" + firstProblem(problems) + ")");
    }
  } catch (const SqlError& error) {
    if (salvage && isDamage(error.code())) salvage();
    throw;
  }
}

// Reads everything at open, in one snapshot, so that damage shows now rather than halfway
// through a game. Returns the file's save format, 0 for a file that holds no database yet (a
// 0-byte file, or one a crash left empty).
int64_t inspect(sqlite3* db, int writeVersion, Attempt& result) {
  sqlite::exec(db, "BEGIN");
  const int64_t applicationId = queryInt(db, "PRAGMA application_id");
  const int64_t version = queryInt(db, "PRAGMA user_version");
  std::vector<std::string> objects;
  bool onlyOurTables = true;
  bool hasRecords = false;
  {
    const Stmt stmt = sqlite::prepare(
        db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while (sqlite::step(db, stmt.get())) {
      objects.push_back(sqlite::text(stmt.get(), 1));
      const bool records = objects.back() == kRecordsTable;
      hasRecords = hasRecords || records;
      onlyOurTables = onlyOurTables && sqlite::text(stmt.get(), 0) == "table" &&
                      (objects.back() == kTable || records);
    }
  }
  if (applicationId == 0 && version == 0 && objects.empty()) {
    // No tables yet, but the pages of a file that is not empty may still be damaged (a list of
    // free pages that points outside it): the save would be built on them and refused later.
    checkIntegrity(db, nullptr);
    sqlite::exec(db, "COMMIT");
    return 0;
  }
  if (applicationId != kApplicationId) {
    std::string reason = "it is not a ringshot save (application_id " + hex32(applicationId);
    if (!objects.empty()) reason += ", tables " + list(objects);
    throw BadContents(reason + ")");
  }
  // A damaged save of ours still holds the player's progress: what can be read is carried over.
  const bool ourLayout = version >= 1 && version <= kSchemaVersion;
  const bool withRecords = ourLayout && version >= kFirstRecordsVersion;
  auto salvage = [&] {
    result.readable = readableRows(db);
    if (withRecords) result.readableRecords = readableRecords(db);
  };
  if (writeVersion > 2) {
    // SQLite opens such a file read-only: every write would fail, run after run.
    if (ourLayout) salvage();
    throw BadContents("its header marks it as one this SQLite may only read (write version " +
                      std::to_string(writeVersion) + ")");
  }
  checkIntegrity(db, ourLayout ? std::function<void()>(salvage) : nullptr);
  if (version > kSchemaVersion) {
    throw BadContents("it was written by a newer ringshot (save format " + std::to_string(version) +
                      ", this build reads up to " + std::to_string(kSchemaVersion) + ")");
  }
  if (!ourLayout) {
    throw BadContents("its save format " + std::to_string(version) + " is unknown");
  }
  const size_t tables = withRecords ? 2 : 1;
  if (!onlyOurTables || objects.size() != tables || hasRecords != withRecords) {
    throw BadContents("it holds tables this build does not know (" + list(objects) + ")");
  }
  checkColumns(db, kTable, kColumns);
  result.rows = loadRows(db);
  if (withRecords) {
    checkColumns(db, kRecordsTable, kRecordColumns);
    result.records = loadRecords(db);
  }
  sqlite::exec(db, "COMMIT");
  return version;
}

// Makes the layout in a fresh file, or brings an older one up to this build's: one transaction,
// so that a crash leaves the file as it was or as it is now, never between.
void createSchema(sqlite3* db) {
  try {
    sqlite::exec(db, "BEGIN IMMEDIATE");
    sqlite::exec(db, kCreateTable);
    sqlite::exec(db, kCreateRecords);
    sqlite::exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
    sqlite::exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
    sqlite::exec(db, "COMMIT");
  } catch (const SqlError&) {
    sqlite::rollback(db);
    throw;
  }
}

bool taken(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// A file URI of the path, for the options that only a URI can give.
std::string fileUri(const fs::path& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    const bool plain = std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

sqlite3* openDb(const fs::path& path, Access access, bool immutable, Attempt& result) {
  // A connection otherwise takes room for twenty pages at its first read, for the
  // file and again for the check of it: more than the whole save. Pages come one
  // by one as they are read instead. Only a call before SQLite's first use counts,
  // and a later one is refused harmlessly, so a process that used SQLite first
  // keeps its own choice.
  [[maybe_unused]] static const int pagesOnDemand =
      sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  sqlite3* raw = nullptr;
  const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                : SQLITE_OPEN_READONLY;
  // In a folder that cannot be written SQLite cannot make the files its readers share; a save
  // without a log is whole on its own and is read as it lies.
  const int rc = immutable ? sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &raw,
                                             flags | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  result.db.reset(raw);
  if (rc != SQLITE_OK) {
    if (raw == nullptr) throw SqlError(rc, sqlite3_errstr(rc));
    sqlite::fail(raw, rc);
  }
  return raw;
}

// The file format's write version in the database header, 0 for a file too short to have one.
int writeVersion(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char header[19] = {};
  if (!in.read(header, sizeof header)) return 0;
  if (std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16)) return 0;
  return static_cast<unsigned char>(header[18]);
}

}  // namespace

std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

Attempt attempt(const fs::path& path, bool fullDurability, Access access) {
  Attempt result;
  bool inspecting = true;
  try {
    const std::optional<std::string> walProblem =
        access == Access::ReadWrite ? walDamage(withSuffix(path, "-wal")) : std::nullopt;
    sqlite3* db = openDb(path, access, false, result);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a -wal into it: a file that gets
    // moved aside keeps the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    int64_t format = 0;
    try {
      format = inspect(db, writeVersion(path), result);
    } catch (const SqlError& error) {
      sqlite::rollback(db);
      const bool noSharedFiles = access == Access::ReadOnly &&
                                 (error.code() & 0xff) == SQLITE_CANTOPEN &&
                                 !taken(withSuffix(path, "-wal"));
      if (!noSharedFiles) throw;
      result.db.reset();
      db = openDb(path, access, true, result);
      format = inspect(db, writeVersion(path), result);
    }
    if (walProblem) {
      // What SQLite replayed is all that can be read; the log keeps the rest for a closer look.
      result.readable = std::move(result.rows);
      result.rows.clear();
      result.readableRecords = std::move(result.records);
      result.records.clear();
      throw BadContents(*walProblem);
    }
    inspecting = false;
    if (access == Access::ReadOnly) return result;
    if (format < kSchemaVersion) createSchema(db);
    try {
      sqlite::exec(db, "PRAGMA journal_mode = WAL");
      sqlite::exec(db, "PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointPages));
      sqlite::exec(db, "PRAGMA journal_size_limit = " + std::to_string(kLogBytesKept));
    } catch (const SqlError&) {
      // A file we may only read stays in its mode; the first write reports the real trouble.
    }
    sqlite::exec(db, fullDurability ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.write = sqlite::prepare(db, kWrite, SQLITE_PREPARE_PERSISTENT);
    result.writeField = sqlite::prepare(db, kWriteField, SQLITE_PREPARE_PERSISTENT);
    result.clearRecord = sqlite::prepare(db, kClearRecord, SQLITE_PREPARE_PERSISTENT);
  } catch (const SqlError& error) {
    result.clearRecord.reset();
    result.writeField.reset();
    result.write.reset();
    result.db.reset();
    result.damaged = inspecting && isDamage(error.code());
    result.problem = result.damaged ? "it cannot be read (" + std::string(error.what()) + ")"
                                    : std::string(error.what());
  } catch (const BadContents& error) {
    result.clearRecord.reset();
    result.writeField.reset();
    result.write.reset();
    result.db.reset();
    result.damaged = true;
    result.problem = error.what();
  }
  if (!result.damaged) {
    result.readable.clear();
    result.readableRecords.clear();
  }
  return result;
}

void writeRow(sqlite3* db, sqlite3_stmt* write, const Row& row) {
  sqlite3_bind_text64(write, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(write, 2, row.isFloat ? "float" : "int", -1, SQLITE_STATIC);
  sqlite3_bind_int(write, 3, row.bits);
  const int rc = sqlite3_step(write);
  sqlite3_reset(write);
  sqlite3_clear_bindings(write);
  if (rc != SQLITE_DONE) sqlite::fail(db, rc);
}

namespace {

void runOnce(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) sqlite::fail(db, rc);
}

void bindText(sqlite3_stmt* stmt, int at, const std::string& text) {
  sqlite3_bind_text64(stmt, at, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void writeRecord(sqlite3* db, const Writes& writes, const RecordWrite& record) {
  bindText(writes.clear, 1, record.book);
  bindText(writes.clear, 2, record.entry);
  runOnce(db, writes.clear);
  for (const auto& [field, value] : record.fields) {
    bindText(writes.field, 1, record.book);
    bindText(writes.field, 2, record.entry);
    bindText(writes.field, 3, field);
    sqlite3_bind_int64(writes.field, 4, value);
    runOnce(db, writes.field);
  }
}

void writeRows(sqlite3* db, const Writes& writes, const std::vector<Row>& rows,
               const std::vector<RecordWrite>& records) {
  try {
    sqlite::exec(db, "BEGIN IMMEDIATE");
    for (const Row& row : rows) writeRow(db, writes.key, row);
    for (const RecordWrite& record : records) writeRecord(db, writes, record);
    sqlite::exec(db, "COMMIT");
  } catch (const SqlError&) {
    sqlite::rollback(db);
    throw;
  }
}

std::optional<fs::path> moveAside(const fs::path& file, std::string& error, bool companionsOnly) {
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = withSuffix(file, n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    bool free = !taken(target);
    for (const char* companion : kCompanions) free = free && !taken(withSuffix(target, companion));
    if (!free) continue;

    std::error_code ec;
    if (!companionsOnly) {
      fs::rename(file, target, ec);
      if (ec) {
        error = ec.message();
        return std::nullopt;
      }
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

}  // namespace rs::engine::save_file
