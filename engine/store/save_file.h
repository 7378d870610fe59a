#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

enum class Access { ReadWrite, ReadOnly };

struct Attempt {
  sqlite::Db db;
  sqlite::Stmt write;
  std::vector<Row> rows;
  bool damaged = false;  // the file's contents are at fault: moving it aside helps
  std::string problem;
  // Rows that could still be read from a damaged file of ours, to carry into the fresh one.
  std::vector<Row> readable;
};

// Opens the file, checks it whole (the database and its write-ahead log) and reads every row.
// ReadWrite also creates the layout in a file that holds none yet and readies the writes.
Attempt attempt(const std::filesystem::path& path, bool fullDurability, Access access);

// Writes the rows in one transaction into an open store, replacing what their keys held.
void writeRows(sqlite3* db, sqlite3_stmt* write, const std::vector<Row>& rows);
// Binds and runs the store's write statement once, leaving it ready for the next one.
void writeRow(sqlite3* db, sqlite3_stmt* write, const Row& row);

// Renames the file and its companions to the first free "<file>.damaged", "<file>.damaged-2",
// ... and never deletes or overwrites anything. With `companionsOnly`, the file itself is gone
// and only the companions it left move.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error, bool companionsOnly = false);

std::string quoted(const std::filesystem::path& path);

}  // namespace rs::engine::save_file
