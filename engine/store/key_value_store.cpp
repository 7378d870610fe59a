#include "engine/store/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/store/save_file.h"
#include "engine/store/save_lock.h"
#include "engine/store/sqlite_calls.h"

namespace rs::engine {

namespace {

namespace fs = std::filesystem;
using save_file::quoted;

const std::string kMemoryOnly = "; this run's progress will be lost when the game closes";
const std::string kShownNotSaved =
    "; this run shows the saved progress, but what it adds will be lost when the game closes";

// A message always takes one line, whatever a file name or SQLite's text holds.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return text;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, Warn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

KeyValueStore::~KeyValueStore() {
  // A last try for writes the disk refused: space may have come back since.
  if (db_ != nullptr && !pending_.empty()) save();
  close(true);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& path,
                                                   Durability durability, Warn warn) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, std::move(warn)));
  store->fullDurability_ = durability == Durability::Full;
  store->connect();
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, {}));
}

void KeyValueStore::connect() {
  if (path_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec) {
      report("cannot create the folder of save file " + quoted(path_) + " (" + ec.message() + ")" +
             kMemoryOnly);
      return;
    }
  }

  // Taken before the file is looked at, so that no other copy of the game finds it half made or
  // moves it aside while this one has it open.
  lock_ = std::make_unique<SaveLock>(path_);
  if (lock_->state() == SaveLock::State::Taken) {
    readOnly("save file " + quoted(path_) + " is in use by another running ringshot");
    return;
  }
  if (lock_->state() == SaveLock::State::Unwritable) {
    readOnly("save file " + quoted(path_) + " cannot be saved to: its folder cannot be written (" +
             lock_->reason() + ")");
    return;
  }

  save_file::Attempt opened =
      save_file::attempt(path_, fullDurability_, save_file::Access::ReadWrite);
  if (opened.damaged) {
    std::string error;
    const std::optional<fs::path> movedTo = save_file::moveAside(path_, error);
    if (!movedTo) {
      report("save file " + quoted(path_) + " is unusable: " + opened.problem +
             "; it could not be moved aside (" + error + ") and was left as it is" + kMemoryOnly);
      return;
    }
    const std::string problem = "save file " + quoted(path_) + " is unusable: " + opened.problem +
                                "; moved it to " + quoted(*movedTo);
    std::vector<save_file::Row> readable = std::move(opened.readable);
    opened = save_file::attempt(path_, fullDurability_, save_file::Access::ReadWrite);
    if (!opened.db) {
      // What could be read is still this run's, in memory.
      for (save_file::Row& row : readable) {
        entries_[std::move(row.key)] = Entry{row.isFloat ? Kind::Float : Kind::Int, row.bits, true};
      }
      report(problem + ", but a fresh save cannot be made (" + opened.problem + ")" + kMemoryOnly);
      return;
    }
    std::string carried;
    if (!readable.empty()) {
      try {
        save_file::writeRows(opened.db.get(), opened.write.get(), readable);
        carried = " with the " + std::to_string(readable.size()) + " entries it could read";
        opened.rows = std::move(readable);
      } catch (const sqlite::SqlError& e) {
        carried = "; the " + std::to_string(readable.size()) +
                  " entries it could read did not fit (" + e.what() + ")";
      }
    }
    report(problem + " and started a fresh save" + carried);
  } else if (!opened.db) {
    readOnly("cannot open save file " + quoted(path_) + " for writing (" + opened.problem + ")");
    return;
  }
  adopt(opened);
}

void KeyValueStore::adopt(save_file::Attempt& opened) {
  for (save_file::Row& row : opened.rows) {
    entries_[std::move(row.key)] = Entry{row.isFloat ? Kind::Float : Kind::Int, row.bits, true};
  }
  write_ = opened.write.release();
  db_ = opened.db.release();
  // The store folds the log into the file itself, between two looks at the file, so that only
  // its own checkpoint can change the file and anything else that does is seen.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<KeyValueStore*>(self)->logPages_ = pages;
        return SQLITE_OK;
      },
      this);
  fileFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  noteFile();
}

// Shows the progress in the file and saves nothing: for a save another running game writes, or
// one this run may not write.
void KeyValueStore::readOnly(const std::string& why) {
  save_file::Attempt opened =
      save_file::attempt(path_, fullDurability_, save_file::Access::ReadOnly);
  if (!opened.db) {
    const bool none = !fs::exists(path_);
    report(why + (none ? "" : "; its progress cannot be read either (" + opened.problem + ")") +
           kMemoryOnly);
    return;
  }
  for (save_file::Row& row : opened.rows) {
    entries_[std::move(row.key)] = Entry{row.isFloat ? Kind::Float : Kind::Int, row.bits, true};
  }
  report(why + kShownNotSaved);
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

std::vector<KeyValueStore::Committed> KeyValueStore::takeCommitted() {
  return std::exchange(committed_, {});
}

void KeyValueStore::set(std::string_view key, Kind kind, int32_t bits) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{kind, bits, false, keepCommitted_}).first;
    pending_.push_back(it->first);
  } else if (it->second.kind == kind && it->second.bits == bits && it->second.saved) {
    // Games set the same value every frame; with Durability::Full each write costs a flush.
    if (keepCommitted_) committed_.push_back({it->first, kind == Kind::Float, bits});
    return;
  } else {
    if (it->second.saved) pending_.push_back(it->first);
    it->second = Entry{kind, bits, false, keepCommitted_};
  }
  save();
}

void KeyValueStore::markSaved() {
  for (const std::string& key : pending_) {
    Entry& e = entries_.find(key)->second;
    e.saved = true;
    if (e.listed) committed_.push_back({key, e.kind == Kind::Float, e.bits});
    e.listed = false;
  }
  pending_.clear();
}

// Writes every value the disk lacks: one statement in autocommit mode when it is the one just
// set, a transaction when refused writes are tried again with it. Committed by the time this
// returns, or all kept for the next try.
void KeyValueStore::save() {
  if (db_ == nullptr) {
    // In memory by design, or said so already.
    markSaved();
    return;
  }
  std::string what;
  if (!fileStillOurs(what)) {
    startNewFile(what);
    return;
  }
  try {
    std::vector<save_file::Row> rows;
    for (const std::string& key : pending_) {
      const Entry& e = entries_.find(key)->second;
      rows.push_back({key, e.kind == Kind::Float, e.bits});
    }
    if (rows.size() == 1) {
      save_file::writeRow(db_, write_, rows.front());
    } else {
      save_file::writeRows(db_, write_, rows);
    }
  } catch (const sqlite::SqlError& error) {
    sqlite::rollback(db_);
    if (!writeFailureReported_) {
      writeFailureReported_ = true;
      report("could not write '" + pending_.back() + "' to save file " + quoted(path_) + " (" +
             error.what() +
             "); progress that fails to save is kept in memory and saved with the next write "
             "that succeeds, or else lost when the game closes");
    }
    return;
  }
  markSaved();
  settleFile();
}

// A commit writes only the log: a file that changed over it was changed from outside, and a
// checkpoint would build on the damage and hide it, so it is looked at before the checkpoint.
void KeyValueStore::settleFile() {
  std::string what;
  if (!fileStillOurs(what)) {
    startNewFile(what);
    return;
  }
  if (logPages_ >= save_file::kCheckpointPages) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    logPages_ = 0;
    // Cut short while the checkpoint wrote, the file grows back with holes where its first
    // page was.
    if (!fileHeadIsOurs()) {
      startNewFile("was cut short");
      return;
    }
  }
  noteFile();
}

bool KeyValueStore::fileHeadIsOurs() const {
  static constexpr char kMagic[] = "SQLite format 3";  // with its '\0', the file's first 16 bytes
  char head[sizeof kMagic] = {};
  struct stat st {};
  if (fileFd_ < 0 || ::fstat(fileFd_, &st) != 0 || st.st_size == 0) return true;  // not yet folded
  return ::pread(fileFd_, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
         std::memcmp(head, kMagic, sizeof kMagic) == 0;
}

void KeyValueStore::noteFile() {
  struct stat st {};
  if (fileFd_ < 0 || ::fstat(fileFd_, &st) != 0) return;
  file_ = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Nothing but this store writes the save file while it is open (the lock keeps other copies of
// the game out): a file that is gone, another one in its place, or one that changed since this
// store's last write was removed, replaced or cut short from outside.
bool KeyValueStore::fileStillOurs(std::string& what) const {
  if (fileFd_ < 0) return true;  // nothing to compare with
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    what = "was removed";
    return false;
  }
  if (st.st_dev != file_.device || st.st_ino != file_.inode) {
    what = "was replaced by another file";
    return false;
  }
  if (st.st_size != file_.size || st.st_mtim.tv_sec != file_.modified.tv_sec ||
      st.st_mtim.tv_nsec != file_.modified.tv_nsec) {
    what = st.st_size < file_.size ? "was cut short" : "was overwritten";
    return false;
  }
  return true;
}

void KeyValueStore::close(bool foldLog) {
  if (fileFd_ >= 0) ::close(fileFd_);
  fileFd_ = -1;
  sqlite3_finalize(write_);
  write_ = nullptr;
  if (db_ != nullptr && !foldLog)
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The file under the running game is no longer what it wrote: whatever is there now is kept
// aside, and the whole progress of this run goes into a new file.
void KeyValueStore::startNewFile(const std::string& what) {
  const bool sameFile = what != "was removed" && what != "was replaced by another file";
  // The log belongs to the file this store opened: folded into it when that file is gone (it
  // then goes with it), kept with it when it is still there.
  close(!sameFile);
  std::string error;
  std::optional<fs::path> movedTo;
  std::string kept;
  if (fs::exists(fs::symlink_status(path_))) {
    movedTo = save_file::moveAside(path_, error);
    kept = movedTo ? "; moved what is there now to " + quoted(*movedTo)
                   : "; what is there now could not be moved aside (" + error + ")";
  }
  const std::string head = "save file " + quoted(path_) + " " + what + " while the game ran" + kept;
  if (!movedTo && !kept.empty()) {
    report(head + kMemoryOnly);
    markSaved();
    return;
  }
  save_file::Attempt fresh =
      save_file::attempt(path_, fullDurability_, save_file::Access::ReadWrite);
  std::vector<save_file::Row> rows;
  for (const auto& [key, e] : entries_) rows.push_back({key, e.kind == Kind::Float, e.bits});
  try {
    if (!fresh.db) throw sqlite::SqlError(0, fresh.problem);
    save_file::writeRows(fresh.db.get(), fresh.write.get(), rows);
  } catch (const sqlite::SqlError& e) {
    report(head + "; a new one cannot be made (" + e.what() + ")" + kMemoryOnly);
    markSaved();
    return;
  }
  fresh.rows.clear();
  adopt(fresh);
  report(head + "; this run's progress is saved in a new file there");
  markSaved();
}

void KeyValueStore::report(const std::string& message) const {
  if (warn_) warn_(oneLine(message));
}

}  // namespace rs::engine
