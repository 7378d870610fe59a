#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The few SQLite calls the store makes, with its errors as exceptions. Only the store's own files
// include this.
namespace rs::engine::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const;
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

[[noreturn]] void fail(sqlite3* db, int rc);
Stmt prepare(sqlite3* db, const char* sql, unsigned int flags = 0);
// True for a row, false when done.
bool step(sqlite3* db, sqlite3_stmt* stmt);
void exec(sqlite3* db, const std::string& sql);
std::string text(sqlite3_stmt* stmt, int column);
// Undoes an open transaction, if any, and reports nothing: used on the way out of a failure.
void rollback(sqlite3* db);

}  // namespace rs::engine::sqlite
