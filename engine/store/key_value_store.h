#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rs::engine {

class SaveLock;
namespace save_file {
struct Attempt;
}

// Normal survives a crash of the game; Full also survives a power cut, at the price of a flush
// to the disk on every write.
enum class Durability { Normal, Full };

// The game's progress: 32-bit ints and floats under case-sensitive text keys. Every set* is on
// disk when it returns, so there is nothing to save on exit and a crash loses nothing that was
// written. Reads never touch the disk.
class KeyValueStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  // A value the store has made safe: on disk, or in memory for a store that lives there.
  struct Committed {
    std::string key;
    bool isFloat = false;
    int32_t bits = 0;  // the int, or the float's bit pattern
  };

  // Opens or creates the save file at `path` (its folder is created if missing). A save file
  // that is damaged or belongs to someone else is renamed to "<file>.damaged" (never deleted)
  // and a fresh one takes its place, with whatever could still be read from a damaged save of
  // ours. One running game writes a save file: another one that opens it, or one that cannot
  // write its folder, reads the progress there and keeps its own writes in memory. If no file can
  // be used at all, the store still works for this run from memory. Either way `warn` gets one
  // line saying what happened.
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
  // and is tried again with the next write (and when the store closes); the first such failure
  // is reported through `warn`. A save file that was removed, replaced or cut short under the
  // running game is noticed here: it is reported once, and the whole progress goes into a new
  // file.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);

  // While switched on, every set* is listed here once its value is safe, which for a refused
  // write is when a later one gets it to the disk. A set* of the value already saved counts at
  // once.
  void keepCommitted(bool on) { keepCommitted_ = on; }
  std::vector<Committed> takeCommitted();

  const std::filesystem::path& path() const;  // empty for inMemory

 private:
  enum class Kind : uint8_t { Int, Float };
  struct Entry {
    Kind kind = Kind::Int;
    int32_t bits = 0;     // the int, or the float's bit pattern
    bool saved = false;   // false while the disk lacks this value
    bool listed = false;  // set while keepCommitted was on: goes to takeCommitted once saved
  };
  // What the file looked like after this store last wrote it.
  struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
  };

  KeyValueStore(std::filesystem::path path, Warn warn);
  void connect();
  void readOnly(const std::string& why);
  void adopt(save_file::Attempt& opened);
  void set(std::string_view key, Kind kind, int32_t bits);
  void save();
  bool fileStillOurs(std::string& what) const;
  void startNewFile(const std::string& what);
  void noteFile();
  void settleFile();
  bool fileHeadIsOurs() const;
  void close(bool foldLog);
  void markSaved();
  void report(const std::string& message) const;

  std::filesystem::path path_;
  Warn warn_;
  bool fullDurability_ = false;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> pending_;  // keys whose value the disk lacks, each once
  std::vector<Committed> committed_;
  bool keepCommitted_ = false;
  std::unique_ptr<SaveLock> lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  // The save file as this store opened it, to tell it from whatever may be at its path later:
  // read through its own descriptor, never by the name.
  int fileFd_ = -1;
  FileState file_;
  int32_t logPages_ = 0;  // in the log since this store last folded it into the file
  bool writeFailureReported_ = false;
};

}  // namespace rs::engine
