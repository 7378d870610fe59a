// rs_levelgen: writes every file of content/ that the level table makes (the
// ball templates, the menu, a scene a level and the build list), or prints a
// level made from a seed.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "game/generation/content_files.h"
#include "game/generation/families.h"
#include "game/generation/generator.h"
#include "game/generation/json_text.h"
#include "game/generation/level_row.h"
#include "game/generation/rng.h"

#ifndef RS_CONTENT_DIR
#define RS_CONTENT_DIR "content"
#endif
#ifndef RS_LEVEL_TABLE
#define RS_LEVEL_TABLE "tools/levelgen/levels.json"
#endif

namespace {

namespace fs = std::filesystem;
using namespace rs::game::generation;

// Whole or not at all: a file is written beside itself and then renamed
// over the old one, so that a stopped run never leaves half a scene.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  const fs::path scratch = file.string() + ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw RowError(scratch.string() + ": cannot be written");
  }
  fs::rename(scratch, file);
}

int writeContent(const fs::path& table, const fs::path& content, const fs::path& tips) {
  const ContentInputs inputs = readContentInputs(table, content, tips);
  // Everything is made, and so checked, before the first file is touched.
  const auto files = contentFiles(inputs);
  for (const auto& [name, text] : files) writeFile(content / name, text);
  // A shorter table leaves no level of a longer one behind.
  const int64_t levels = static_cast<int64_t>(inputs.table["levels"].size());
  for (const auto& entry : fs::directory_iterator(content / "scenes")) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= 5 || name.substr(name.size() - 5) != ".json") continue;
    const std::string stem = name.substr(0, name.size() - 5);
    if (stem.size() > 18 || stem.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::stoll(stem) > levels) fs::remove(entry.path());
  }
  return 0;
}

// Every family over all its steps: candidates to measure with ringshot-solve
// and order with pick.py, or to calibrate the seeded generator's steps.
int writePool(const fs::path& out, uint64_t seed) {
  Rng rng(seed);
  Json rows = Json::array();
  for (const FamilyInfo& f : families()) {
    for (int32_t step = 0; step < f.steps; ++step) {
      const Json made = familyRow(f.family, step, rng);
      Json row = {{"level", static_cast<int64_t>(rows.size()) + 1}};
      for (const auto& [key, value] : made.items()) row[key] = value;
      row["step"] = step;
      rows.push_back(std::move(row));
    }
  }
  const size_t count = rows.size();
  writeFile(out, contentText({{"levels", std::move(rows)}}));
  std::cout << count << " candidates\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "rs_levelgen: write the files of content/ that the level table makes, or print a level "
      "made from a seed."};
  std::string table = RS_LEVEL_TABLE;
  std::string content = RS_CONTENT_DIR;
  std::optional<std::string> tips;
  std::optional<uint64_t> seed;
  int32_t difficulty = 0;
  std::string mode = "endless";
  std::string caption = "1";
  cli.add_option("--table", table, "the level table (default: the source tree's)")
      ->check(CLI::ExistingFile);
  cli.add_option("--content", content,
                 "the content folder to write into (default: the source tree's)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--tips", tips,
                 "the tips table: a line for each kind of piece "
                 "(default: tips.json of the content folder)");
  auto* seedOption =
      cli.add_option("--seed", seed, "print the level made from this seed instead, as JSON");
  cli.add_option("--difficulty", difficulty, "the seeded level's difficulty, 0 the easiest")
      ->check(CLI::Range(0, 1000))
      ->needs(seedOption);
  cli.add_option("--mode", mode, "the seeded level's mode: daily or endless (default endless)")
      ->check(CLI::IsMember({"numbered", "daily", "endless"}))
      ->needs(seedOption);
  cli.add_option("--caption", caption, "what the seeded level's HUD shows for its number")
      ->needs(seedOption);
  std::optional<std::string> pool;
  cli.add_option("--pool", pool,
                 "write a table of candidates, every family over its steps, drawn from --seed "
                 "(default 7)")
      ->excludes("--difficulty", "--mode", "--caption");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    std::cerr << "rs_levelgen: " << e.what() << "\n";
    return 2;
  }
  try {
    if (pool) return writePool(*pool, seed.value_or(7));
    if (seed) {
      const GeneratedLevel level = generateLevel(*seed, difficulty, {caption, *modeFromName(mode)});
      Json out = {{"seed", level.seed},
                  {"difficulty", level.difficulty},
                  {"row", level.row},
                  {"scene", level.scene}};
      std::cout << contentText(out);
      return 0;
    }
    return writeContent(table, content, tips ? fs::path(*tips) : fs::path(content) / "tips.json");
  } catch (const RowError& e) {
    std::cerr << "rs_levelgen: " << e.what() << "\n";
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::cerr << "rs_levelgen: " << e.what() << "\n";
    return 1;
  }
}
