#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rs::engine {

// Normal survives a crash of the game; Full also survives a power cut, at the price of a flush
// to the disk on every write.
enum class Durability { Normal, Full };

// The game's progress: 32-bit ints and floats under case-sensitive text keys. Every set* is on
// disk when it returns, so there is nothing to save on exit and a crash loses nothing that was
// written. Reads never touch the disk.
class KeyValueStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Opens or creates the save file at `path` (its folder is created if missing). A save file
  // that is damaged or belongs to someone else is renamed to "<file>.damaged" (never deleted)
  // and a fresh one takes its place. If no file can be used at all, the store still works for
  // this run from memory. Either way `warn` gets one message saying what happened.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& path,
                                             Durability durability, Warn warn);
  // A store that lives in memory only (tests, tools).
  static std::unique_ptr<KeyValueStore> inMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A missing key, or one that holds the other kind, reads 0.
  int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  bool has(std::string_view key) const;

  // Replaces whatever the key held, of either kind. A write the disk refuses stays in memory
  // for this run; the first such failure is reported through `warn`.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);

  const std::filesystem::path& path() const;  // empty for inMemory

 private:
  enum class Kind : uint8_t { Int, Float };
  struct Entry {
    Kind kind = Kind::Int;
    int32_t bits = 0;    // the int, or the float's bit pattern
    bool saved = false;  // false while the disk lacks this value
  };

  KeyValueStore(std::filesystem::path path, Warn warn);
  void connect(Durability durability);
  void set(std::string_view key, Kind kind, int32_t bits);
  bool write(std::string_view key, Kind kind, int32_t bits);
  void report(const std::string& message) const;

  std::filesystem::path path_;
  Warn warn_;
  std::map<std::string, Entry, std::less<>> entries_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  bool writeFailureReported_ = false;
};

}  // namespace rs::engine
