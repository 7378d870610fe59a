/*
 * Writes the fuzz input as a save file and checks how the key-value store copes with it. The store
 * is opened on those bytes, its warnings are collected, and a write must read back at once. The
 * warnings then decide what else is checked: a file said to be moved aside must hold the input
 * unchanged, and unless progress was said to stay in memory, the values must survive closing and
 * reopening.
 */
#include "tests/fuzz/targets/save_file_target.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::save_file {

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches pieces of the store's own wording. If that wording changes, the checks that depend on it
// change course without any error.
bool has(const std::vector<std::string>& warnings, const std::string& part) {
  for (const auto& w : warnings) {
    if (w.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  const fs::path dir = scratchDir() / "save";
  // Also removes a .damaged file left by the previous input, which could otherwise be mistaken for
  // this one's.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "save.db";
  writeFile(file, data, size);

  std::vector<std::string> warnings;
  auto warn = [&](const std::string& m) { warnings.push_back(m); };
  auto store = engine::KeyValueStore::open(file, engine::Durability::Normal, warn);
  for (const auto& w : warnings) {
    // Each warning must contain the full path of the file it is about.
    if (w.find(file.string()) == std::string::npos) broken("save_file", "unplaced warning: " + w);
  }
  if (warnings.size() > 1) broken("save_file", "more than one message at open: " + warnings[1]);

  // Whatever the file held, the store answers and takes writes.
  const int32_t before = store->getInt("fuzz.int");
  store->setInt("fuzz.int", before + 1);
  // 0.25 is exact in binary, so the comparisons for equality below need no tolerance.
  store->setFloat("fuzz.float", 0.25f);
  if (store->getInt("fuzz.int") != before + 1 || store->getFloat("fuzz.float") != 0.25f) {
    broken("save_file", "a write did not read back");
  }

  // A file moved aside keeps the bytes it had.
  if (has(warnings, "moved it to")) {
    const fs::path aside = fs::path(file.string() + ".damaged");
    if (!fs::exists(aside)) broken("save_file", "no .damaged file after: " + warnings.front());
    const std::string kept = contentsOf(aside);
    if (kept != std::string(reinterpret_cast<const char*>(data), size)) {
      broken("save_file", "the file moved aside lost bytes");
    }
  }

  // Unless the store said this run's progress stays in memory, what was
  // written is there when the file is opened again.
  const bool memoryOnly =
      has(warnings, "lost when the game closes") || has(warnings, "until the game closes");
  // The first store is destroyed before the file is opened again, so the values come from the file
  // and not from a store still open. The memory-only answer is worked out above from the first
  // opening's warnings.
  store.reset();
  if (memoryOnly) return 0;
  std::vector<std::string> again;
  auto reopened = engine::KeyValueStore::open(file, engine::Durability::Normal,
                                              [&](const std::string& m) { again.push_back(m); });
  // The second opening must give no warning at all, since the first store has by now repaired,
  // replaced or accepted the file.
  if (!again.empty()) broken("save_file", "the file it wrote is refused: " + again.front());
  if (reopened->getInt("fuzz.int") != before + 1 || reopened->getFloat("fuzz.float") != 0.25f) {
    broken("save_file", "a write was lost across reopening");
  }
  return 0;
}

}  // namespace rs::fuzz::save_file
