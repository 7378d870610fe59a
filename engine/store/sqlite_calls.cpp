/*
 * Wraps SQLite handles and result codes so that failures surface as SqlError, apart from rollback,
 * which stays silent.
 */
#include "engine/store/sqlite_calls.h"

#include <sqlite3.h>

namespace rs::engine::sqlite {

void DbCloser::operator()(sqlite3* db) const {
  // With statements still open, close_v2 puts off the real close until the last is finalized, so
  // Db and Stmt may be destroyed in either order.
  sqlite3_close_v2(db);
}

void StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

void fail(sqlite3* db, int rc) {
  // The connection's message describes its latest failed call, so this must run before another
  // call on db.
  throw SqlError(rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

Stmt prepare(sqlite3* db, const char* sql, unsigned int flags) {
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
  // Copied before sqlite3_free releases the message.
  const std::string what = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  throw SqlError(rc, what);
}

std::string text(sqlite3_stmt* stmt, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (chars == nullptr) return {};
  // The byte count is asked for after the text, so it measures the UTF-8 form and keeps embedded
  // zero bytes.
  return std::string(chars, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

void rollback(sqlite3* db) {
  // Autocommit is off only inside a transaction; SQLite may already have rolled back by itself
  // after an error.
  if (db != nullptr && sqlite3_get_autocommit(db) == 0) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace rs::engine::sqlite
