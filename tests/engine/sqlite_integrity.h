#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace rs::test {

// SQLite's own verdict on a save file: "ok", the first fault it finds, or
// "cannot open". Opens the file as it is and never creates one.
inline std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return answer;
}

}  // namespace rs::test
