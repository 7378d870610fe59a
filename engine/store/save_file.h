#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/sqlite_calls.h"

// Opening, checking, creating and moving aside the save file itself, for the store. Only the
// store's own files include this.
namespace rs::engine::save_file {

// Pages the log holds before it is folded back into the file.
inline constexpr int kCheckpointPages = 8;

struct Row {
  std::string key;
  bool isFloat = false;
  int32_t bits = 0;
};

// One named number of one of ringshot's own records: the records table holds a row per field,
// under the record's book ("daily") and entry ("2026-12-25").
struct RecordRow {
  std::string book;
  std::string entry;
  std::string field;
  int64_t value = 0;
};

// A whole record as it is written: its rows replace every row its book and entry held.
struct RecordWrite {
  std::string book;
  std::string entry;
  std::vector<std::pair<std::string, int64_t>> fields;
};

// The store's prepared writes, ready for the next one.
struct Writes {
  sqlite3_stmt* key = nullptr;
  sqlite3_stmt* field = nullptr;
  sqlite3_stmt* clear = nullptr;
};

enum class Access { ReadWrite, ReadOnly };

struct Attempt {
  sqlite::Db db;
  sqlite::Stmt write;
  sqlite::Stmt writeField;
  sqlite::Stmt clearRecord;
  std::vector<Row> rows;
  std::vector<RecordRow> records;
  bool damaged = false;  // the file's contents are at fault: moving it aside helps
  std::string problem;
  // Rows that could still be read from a damaged file of ours, to carry into the fresh one.
  std::vector<Row> readable;
  std::vector<RecordRow> readableRecords;

  Writes writes() const { return {write.get(), writeField.get(), clearRecord.get()}; }
  // Hands the statements to their new owner, who finalizes them.
  Writes releaseWrites() { return {write.release(), writeField.release(), clearRecord.release()}; }
};

// Opens the file, checks it whole (the database and its write-ahead log) and reads every row.
// ReadWrite also creates the layout in a file that holds none yet, brings an older layout up to
// this build's and readies the writes.
Attempt attempt(const std::filesystem::path& path, bool fullDurability, Access access);

// Writes the rows and records in one transaction into an open store, replacing what their keys
// and entries held.
void writeRows(sqlite3* db, const Writes& writes, const std::vector<Row>& rows,
               const std::vector<RecordWrite>& records = {});
// Binds and runs the store's write statement once, leaving it ready for the next one.
void writeRow(sqlite3* db, sqlite3_stmt* write, const Row& row);
// A record's rows, outside a transaction: the caller makes one around it.
void writeRecord(sqlite3* db, const Writes& writes, const RecordWrite& record);

// Renames the file and its companions to the first free "<file>.damaged", "<file>.damaged-2",
// ... and never deletes or overwrites anything. With `companionsOnly`, the file itself is gone
// and only the companions it left move.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error, bool companionsOnly = false);

std::string quoted(const std::filesystem::path& path);

}  // namespace rs::engine::save_file
