#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rs::engine {

// Reads a save file's write-ahead log the way SQLite replays it and says what is wrong when
// committed writes in it would not be replayed: SQLite silently stops at the first frame that
// does not check, and forgets a log whose header does not, so damage there would lose writes
// without a word. A missing or empty log, one that ends in a transaction that never committed,
// and frames left over from an earlier round of the log are all normal.
std::optional<std::string> walDamage(const std::filesystem::path& wal);

}  // namespace rs::engine
