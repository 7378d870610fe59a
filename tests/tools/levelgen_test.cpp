// The level table and what is made of it: the generator gives back the
// committed scenes byte for byte, and the committed difficulty report keeps
// the curve's two rules for every level of the build list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

// Every file the generator writes: the build list, the scenes, the ball templates.
std::vector<fs::path> generatedFiles(const fs::path& content) {
  std::vector<fs::path> files{"build.json"};
  for (const char* dir : {"scenes", "templates"}) {
    for (const auto& e : fs::directory_iterator(content / dir)) {
      const std::string name = e.path().filename().string();
      if (std::string(dir) == "scenes" || name.rfind("ball_", 0) == 0) {
        files.push_back(fs::path(dir) / name);
      }
    }
  }
  return files;
}

TEST(LevelTable, GeneratorReproducesTheCommittedContent) {
  const fs::path source = fs::path(RS_SOURCE_DIR);
  const fs::path out = freshDir("levelgen") / "content";
  fs::create_directories(out / "templates");
  fs::create_directories(out / "scenes");
  // The generator reads the committed solutions for the stars' thresholds.
  fs::copy(source / "content" / "solutions", out / "solutions", fs::copy_options::recursive);
  const std::string command = "python3 '" +
                              (source / "tools" / "levelgen" / "gen_levels.py").string() +
                              "' --content '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto committed = generatedFiles(source / "content");
  const auto made = generatedFiles(out);
  EXPECT_EQ(committed.size(), made.size());
  for (const auto& f : committed) {
    ASSERT_TRUE(fs::exists(out / f)) << f << " is not made by the generator";
    EXPECT_TRUE(readFile(source / "content" / f) == readFile(out / f))
        << f << " differs from what tools/levelgen/gen_levels.py makes of levels.json";
  }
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
