#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/generation/json_text.h"
#include "game/generation/level_row.h"

namespace rs::game::generation {

// What every file the level table makes is made from.
struct ContentInputs {
  Json table;                             // {"levels": [row, ...]}
  std::string tableName = "levels.json";  // names the table in messages
  // Level number -> the game time at which its committed solution reports its win.
  std::map<int64_t, double> winSeconds;
  Json tips = Json::object();  // kind -> the line of its tip
  std::string tipsName = "tips.json";
};

// A file of content/ by its path under the folder ("scenes/3.json") and its text.
using ContentFile = std::pair<std::string, std::string>;

// Every file the table makes: the ball templates, the menu (scene 0), a
// scene a level and the build list, in that order. Checks the whole table
// first and throws RowError naming the level and the key before anything is
// made.
std::vector<ContentFile> contentFiles(const ContentInputs& inputs);

// The win time a solution file states ("... the win is reported at 9.4 s."),
// none when it states none. Throws RowError naming `file` when the time is
// not a number.
std::optional<double> solutionWinSeconds(const std::string& text, const std::string& file);

// Reads the table, the solutions under contentDir/solutions and the tips
// file (which may be missing: no tips). Throws RowError naming the file.
ContentInputs readContentInputs(const std::filesystem::path& table,
                                const std::filesystem::path& contentDir,
                                const std::filesystem::path& tips);

// Reads a JSON file keeping its keys' order; throws RowError naming it.
Json readJson(const std::filesystem::path& file);

}  // namespace rs::game::generation
