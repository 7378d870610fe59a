// The level table and what is made of it: the writer's tool puts the
// committed content back and refuses a broken table whole, and the
// committed difficulty report keeps the curve's two rules for every level
// of the build list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/kit/files.h"
#include "tests/kit/game_run.h"
#include "tests/kit/process.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

// A scratch content folder as the writer finds it: the solutions and the
// tips it reads, the scenes and templates it replaces.
fs::path scratchContent(const std::string& name) {
  const fs::path source = fs::path(RS_SOURCE_DIR) / "content";
  const fs::path out = freshDir(name) / "content";
  fs::create_directories(out);
  for (const char* dir : {"solutions", "scenes", "templates"}) {
    fs::copy(source / dir, out / dir, fs::copy_options::recursive);
  }
  fs::copy(source / "tips.json", out / "tips.json");
  fs::copy(source / "build.json", out / "build.json");
  return out;
}

// The files of what the writer reads and writes under a content folder.
std::map<std::string, std::string> filesUnder(const fs::path& dir) {
  std::map<std::string, std::string> files{{"tips.json", readFile(dir / "tips.json")},
                                           {"build.json", readFile(dir / "build.json")}};
  for (const char* sub : {"solutions", "scenes", "templates"}) {
    for (const auto& e : fs::recursive_directory_iterator(dir / sub)) {
      if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readFile(e.path());
    }
  }
  return files;
}

// "" when both hold the same files with the same bytes; else the first that differs.
std::string firstDifference(const std::map<std::string, std::string>& a,
                            const std::map<std::string, std::string>& b) {
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) return name + " is gone";
    if (other->second != bytes) return name + " differs";
  }
  for (const auto& [name, bytes] : b) {
    if (!a.count(name)) return name + " is new";
  }
  return "";
}

TEST(LevelTable, TheToolWritesTheCommittedContentAndNoLevelOfALongerTable) {
  const fs::path out = scratchContent("levelgen");
  // A scene of a longer table, and files the writer replaces, made stale.
  writeFile(out / "scenes" / "101.json", "{}\n");
  writeFile(out / "scenes" / "3.json", "{}\n");
  writeFile(out / "templates" / "ball_mantik1.json", "{}\n");
  const ProcessResult run = runProcess({RS_LEVELGEN_EXE, "--content", out.string()});
  ASSERT_TRUE(run.exited && run.code == 0) << run.err;
  EXPECT_EQ(firstDifference(filesUnder(fs::path(RS_SOURCE_DIR) / "content"), filesUnder(out)), "");
}

TEST(LevelTable, ABrokenRowIsOneMessageAndChangesNoFile) {
  const fs::path out = scratchContent("levelgen-broken");
  const fs::path table = out.parent_path() / "table.json";
  nlohmann::ordered_json rows = nlohmann::ordered_json::parse(
      readFile(fs::path(RS_SOURCE_DIR) / "tools" / "levelgen" / "levels.json"));
  rows["levels"][49]["ring"]["speed"] = "fast";
  writeFile(table, rows.dump(1));
  writeFile(out / "scenes" / "101.json", "{}\n");
  const auto before = filesUnder(out);
  const ProcessResult run =
      runProcess({RS_LEVELGEN_EXE, "--table", table.string(), "--content", out.string()});
  EXPECT_TRUE(run.exited && run.code == 1);
  EXPECT_EQ(run.err, "rs_levelgen: table.json: level 50: ring.speed: a number, not \"fast\"\n");
  EXPECT_EQ(firstDifference(before, filesUnder(out)), "");
}

TEST(LevelTable, ABadArgumentIsOneMessageAndExitTwo) {
  const ProcessResult run = runProcess({RS_LEVELGEN_EXE, "--difficulty", "3"});
  EXPECT_TRUE(run.exited && run.code == 2);
  EXPECT_NE(run.err.find("--seed"), std::string::npos) << run.err;
}

struct ReportRow {
  int level = 0;
  int narrowest = 0;
};

std::vector<ReportRow> readReport(const fs::path& csv) {
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // header
  std::vector<ReportRow> rows;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string level, mode, taps, narrowest;
    std::getline(fields, level, ',');
    std::getline(fields, mode, ',');
    std::getline(fields, taps, ',');
    std::getline(fields, narrowest, ',');
    rows.push_back({std::stoi(level), std::stoi(narrowest)});
  }
  return rows;
}

TEST(LevelTable, DifficultyRisesWithoutACliffAndStaysFair) {
  const fs::path source = fs::path(RS_SOURCE_DIR);
  const auto rows = readReport(source / "docs" / "difficulty.csv");
  size_t levels = 0;
  for (const auto& e : fs::directory_iterator(source / "content" / "scenes")) {
    if (e.path().stem() != "0") ++levels;
  }
  ASSERT_EQ(rows.size(), levels) << "docs/difficulty.csv must have one row a level";
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level, static_cast<int>(i + 1));
    EXPECT_GE(rows[i].narrowest, 60)
        << "level " << rows[i].level << " asks for a tap within " << rows[i].narrowest << " ms";
    if (i > 0) {
      EXPECT_GE(2 * rows[i].narrowest, rows[i - 1].narrowest)
          << "level " << rows[i].level << " (" << rows[i].narrowest
          << " ms) is a cliff after level " << rows[i - 1].level << " (" << rows[i - 1].narrowest
          << " ms)";
    }
  }
}

}  // namespace
}  // namespace rs::test
