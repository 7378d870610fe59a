// The level table's writer: the committed content is exactly what it makes
// of the committed table, solutions and tips, and its numbers and texts are
// written as the content files hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/generation/content_files.h"
#include "game/generation/json_text.h"
#include "game/generation/numbers.h"
#include "tests/kit/files.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using namespace rs::game::generation;

// "" when the texts are the same; else the first line that differs, both ways.
std::string firstDifference(const std::string& file, const std::string& committed,
                            const std::string& made) {
  // Past this point the texts are known to differ, so the loop always has something to report.
  if (committed == made) return "";
  std::istringstream a(committed);
  std::istringstream b(made);
  std::string lineA;
  std::string lineB;
  for (int32_t n = 1;; ++n) {
    // Both streams are read on every pass, which keeps the two texts on the same line number. An
    // inserted line is therefore reported where the texts first part.
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    // getline drops the line end, so texts with equal lines can differ only in the newline at the
    // very end, as "a" and "a\n" do.
    if (!moreA && !moreB) return file + ": the same lines, other line ends";
    // The ends are tested apart from the lines because the string of an ended stream may be empty
    // or still hold its last line, and could match by chance.
    if (!moreA || !moreB || lineA != lineB) {
      return file + ":" + std::to_string(n) + ": committed " +
             (moreA ? "\"" + lineA + "\"" : "(end)") + ", made " +
             (moreB ? "\"" + lineB + "\"" : "(end)");
    }
  }
}

// What of content/ the writer makes: the build list, the scenes, the ball templates.
std::set<std::string> committedFiles(const fs::path& content) {
  // Always expected, while the scenes and templates are listed from the disk.
  std::set<std::string> files{"build.json"};
  for (const auto& e : fs::directory_iterator(content / "scenes")) {
    files.insert("scenes/" + e.path().filename().string());
  }
  for (const auto& e : fs::directory_iterator(content / "templates")) {
    const std::string name = e.path().filename().string();
    // A match at position 0 means the name starts with "ball_"; other templates are not the
    // writer's and are left out.
    if (name.rfind("ball_", 0) == 0) files.insert("templates/" + name);
  }
  return files;
}

TEST(ContentWriter, MakesTheCommittedContentByteForByte) {
  const fs::path source(RS_SOURCE_DIR);
  const fs::path content = source / "content";
  const ContentInputs inputs = readContentInputs(source / "tools" / "levelgen" / "levels.json",
                                                 content, content / "tips.json");
  // Checked first, so that solutions that were not read fail under their own message and not as a
  // difference in some file.
  ASSERT_FALSE(inputs.winSeconds.empty()) << "the committed solutions were not read";
  std::set<std::string> left = committedFiles(content);
  for (const auto& [name, text] : contentFiles(inputs)) {
    // erase returns 0 for a name that is not in the set. Each file made is taken out, which leaves
    // in the end those that are committed but never made.
    ASSERT_TRUE(left.erase(name)) << name << " is made but not committed";
    const std::string difference =
        firstDifference("content/" + name, readFile(content / name), text);
    ASSERT_EQ(difference, "") << "the committed content is not what the writer makes of "
                                 "tools/levelgen/levels.json: run rs_levelgen";
  }
  // The message is evaluated only on failure, so begin() is not dereferenced on an empty set.
  EXPECT_TRUE(left.empty()) << *left.begin() << " is committed but not made";
}

// Whole values keep a ".0", and the exponent form begins at 1e16 and below 0.0001, with at least
// two exponent digits. 0.1 + 0.2 needs all 17 digits to read back as the same double.
TEST(ContentWriter, WritesFloatsInTheirShortestRoundTripForm) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.37999999999999995, "0.37999999999999995"},
      {0.0001, "0.0001"},
      {1e-05, "1e-05"},
      {1.5e-07, "1.5e-07"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {123456789.125, "123456789.125"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(floatText(value), text) << value;
}

TEST(ContentWriter, RoundsTiesOnTheExactBinaryValue) {
  // 0.125 and 0.375 are exact: ties go to the even digit; 2.675 is a little
  // under its decimal text, so it goes down.
  EXPECT_EQ(roundTo(0.125, 2), 0.12);
  // Halfway between 0.37 and 0.38, so the even last digit, 8, wins.
  EXPECT_EQ(roundTo(0.375, 2), 0.38);
  EXPECT_EQ(roundTo(2.675, 2), 2.67);
  // Scaled by 10000 this is -0.4, which rounds to zero but keeps its sign.
  EXPECT_EQ(floatText(roundTo(-0.00004, 4)), "-0.0");
}

TEST(ContentWriter, WritesNestingEscapesAndUtf8AsTheContentFilesDo) {
  const Json value = {{"a", Json::array()},
                      {"b", Json::object()},
                      {"c", Json::array({1, {{"d", "q\"\\\n\t\x01\u0130"}}})},
                      {"e", true},
                      {"f", nullptr}};
  EXPECT_EQ(contentText(value),
            "{\n \"a\": [],\n \"b\": {},\n \"c\": [\n  1,\n  {\n   \"d\": "
            "\"q\\\"\\\\\\n\\t\\u0001\u0130\"\n  }\n ],\n \"e\": true,\n \"f\": null\n}\n");
}

TEST(ContentWriter, ReadsTheWinTimeOfASolution) {
  EXPECT_EQ(
      solutionWinSeconds("# Level 1 (classic)\n# 4 taps; the win is reported at 9.4 s.\n", "1.txt"),
      9.4);
  // A solution without the win sentence gives no value; the time of the "use" line is not taken
  // for it.
  EXPECT_EQ(solutionWinSeconds("# 4 taps.\n5.333333 use\n", "1.txt"), std::nullopt);
  // Caught by hand so that the message can be compared: it must carry the file name passed in and
  // the text that failed to parse.
  try {
    solutionWinSeconds("# the win is reported at 1.2.3 s.\n", "solutions/7.txt");
    FAIL() << "a win time that is no number was read";
  } catch (const RowError& e) {
    EXPECT_STREQ(e.what(), "solutions/7.txt: the win time \"1.2.3\" is not a number");
  }
}

}  // namespace
}  // namespace rs::test
