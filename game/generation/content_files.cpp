/*
 * Turns the level table, the solutions' win times and the tips into the texts of the content
 * folder, without writing them to disk. readContentInputs gathers the three sources into
 * ContentInputs; contentFiles then checks the table and tips in full before it builds templates,
 * scenes and the build list. Bad input surfaces as a RowError that names its source, so a caller
 * gets either the whole list or none of it.
 */
#include "game/generation/content_files.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "game/generation/ball_templates.h"
#include "game/generation/level_row.h"
#include "game/generation/level_scene.h"
#include "game/generation/menu_scene.h"

namespace rs::game::generation {

namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RowError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The returned reference points into `in.table`, so it is good only while the inputs live.
const Json& checkedLevels(const ContentInputs& in) {
  if (!in.table.is_object() || !in.table.contains("levels") || !in.table["levels"].is_array()) {
    throw RowError(in.tableName + ": levels: missing (the table is {\"levels\": [row, ...]})");
  }
  const Json& levels = in.table["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    checkRow(levels[i], in.tableName);
    const int64_t n = levels[i]["level"].get<int64_t>();
    // Rows must stand in level order without gaps or repeats: with levels 1, 2, 4 the third row is
    // expected to be 3 and throws. The build list relies on this.
    if (n != static_cast<int64_t>(i + 1)) {
      throw RowError(in.tableName + ": row " + std::to_string(i + 1) + " has level " +
                     std::to_string(n) + "; levels are numbered 1, 2, 3, ...");
    }
  }
  if (!in.tips.is_object()) throw RowError(in.tipsName + ": tips: an object of kind: line");
  for (const auto& [kind, line] : in.tips.items()) {
    if (!line.is_string()) throw RowError(in.tipsName + ": tips." + kind + ": a line of text");
  }
  return levels;
}

}  // namespace

std::vector<ContentFile> contentFiles(const ContentInputs& inputs) {
  const Json& levels = checkedLevels(inputs);
  std::vector<ContentFile> files;
  for (const BallLook& ball : ballLooks()) {
    files.emplace_back("templates/ball_" + std::string(ball.cls) + ".json",
                       contentText(ballTemplate(ball)));
  }
  files.emplace_back("scenes/0.json", contentText(menuScene(static_cast<int32_t>(levels.size()))));
  // The menu takes index 0 and the rows follow in order, so scenes/n.json ends up at index n of
  // the list.
  Json scenes = Json::array({"scenes/0.json"});
  std::set<std::string> met;  // the kinds of piece the levels before have brought in
  for (const Json& row : levels) {
    const int64_t n = row["level"].get<int64_t>();
    std::vector<std::string> tips;
    const std::vector<std::string> kinds = kindsOf(row);
    for (const std::string& k : kinds) {
      // A tip goes only to the first level that has its kind: if levels 2 and 5 share a kind,
      // level 2 gets the line and level 5 does not.
      if (inputs.tips.contains(k) && !met.count(k)) tips.push_back(inputs.tips[k]);
    }
    // Added after the loop, so that this level's own kinds do not suppress its tips.
    met.insert(kinds.begin(), kinds.end());
    // A level without a known win time is still built; levelScene then receives an empty optional.
    const auto win = inputs.winSeconds.find(n);
    const std::optional<double> seconds =
        win == inputs.winSeconds.end() ? std::nullopt : std::optional<double>(win->second);
    const std::string name = "scenes/" + std::to_string(n) + ".json";
    files.emplace_back(name, contentText(levelScene(row, seconds, tips)));
    scenes.push_back(name);
  }
  // The score store, the advertising manager, the continue components and the
  // online services are made once per run, whichever scene the run starts on.
  files.emplace_back("build.json", contentText({{"scenes", std::move(scenes)},
                                                {"autoload", Json::array({"services"})}}));
  return files;
}

std::optional<double> solutionWinSeconds(const std::string& text, const std::string& file) {
  static const std::string kSays = "the win is reported at ";
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A line may hold the phrase more than once; an occurrence not followed by a number and " s"
    // is passed over and the search resumes one character on.
    for (size_t at = line.find(kSays); at != std::string::npos; at = line.find(kSays, at + 1)) {
      const size_t start = at + kSays.size();
      size_t end = start;
      while (end < line.size() &&
             (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) {
        ++end;
      }
      // At the end of the line compare sees an empty rest, which differs from " s", so a cut-off
      // sentence is skipped too.
      if (end == start || line.compare(end, 2, " s") != 0) continue;
      double seconds = 0;
      const auto read = std::from_chars(line.data() + start, line.data() + end, seconds);
      // The scan above takes any run of digits and dots, so "1.2.3" gets this far; from_chars
      // stops after "1.2", short of the end, and the text is refused.
      if (read.ec != std::errc() || read.ptr != line.data() + end) {
        throw RowError(file + ": the win time \"" + line.substr(start, end - start) +
                       "\" is not a number");
      }
      return seconds;
    }
  }
  return std::nullopt;
}

Json readJson(const std::filesystem::path& file) {
  const std::string text = readText(file);
  // Parse errors are rethrown as RowError, so callers have one type to catch and the message names
  // the file.
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw RowError(file.string() + ": not JSON: " + e.what());
  }
}

ContentInputs readContentInputs(const std::filesystem::path& table,
                                const std::filesystem::path& contentDir,
                                const std::filesystem::path& tips) {
  ContentInputs in;
  in.table = readJson(table);
  in.tableName = table.filename().string();
  const std::filesystem::path solutions = contentDir / "solutions";
  if (std::filesystem::is_directory(solutions)) {
    for (const auto& entry : std::filesystem::directory_iterator(solutions)) {
      // The order of the tests below matters: only a stem of one to nine digits reaches stoll,
      // which then can neither fail nor overflow. Turning the number back into text rejects
      // leading zeros, so "7" counts and "007" is ignored, and no two files claim one level.
      const std::string stem = entry.path().stem().string();
      // Level n's solution is n.txt, n in decimal as the build list names it.
      if (entry.path().extension() != ".txt" || stem.empty() || stem.size() > 9 ||
          stem.find_first_not_of("0123456789") != std::string::npos ||
          std::to_string(std::stoll(stem)) != stem) {
        continue;
      }
      const auto seconds = solutionWinSeconds(readText(entry.path()), entry.path().string());
      // A solution that states no win leaves its level out of the map.
      if (seconds) in.winSeconds[std::stoll(stem)] = *seconds;
    }
  }
  // Without the file, `tips` stays the empty object it starts as, which passes the check in
  // checkedLevels.
  if (std::filesystem::exists(tips)) {
    const Json file = readJson(tips);
    if (!file.is_object() || !file.contains("tips")) {
      throw RowError(tips.string() + ": tips: missing (the file is {\"tips\": {kind: line}})");
    }
    in.tips = file["tips"];
    in.tipsName = tips.filename().string();
  }
  return in;
}

}  // namespace rs::game::generation
