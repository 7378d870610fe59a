// A malformed row of the level table is one message naming the table, the
// level and the key, before any file is made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/generation/content_files.h"
#include "game/generation/level_row.h"

namespace rs::test {
namespace {

using namespace rs::game::generation;

// Builds small level tables in memory and compares the text of the RowError that contentFiles
// throws for them. The valid row from goodRow is the starting point of every table row here, so a
// case has to state just its one change. failureOf turns the exception into a string, which lets a
// whole table be checked in one expression. The last test takes another path: it gives a row
// straight to kindsOf and compares the list that comes back.
Json goodRow(int64_t level) {
  return {{"level", level},
          {"mode", "classic"},
          {"count", 3},
          {"ball", "mantik1"},
          {"ring", {{"speed", 80}, {"pins", Json::array({90})}}}};
}

// An accepted table gives an empty string, which matches none of the expected messages. Exceptions
// other than RowError are not caught and fail the test.
std::string failureOf(const Json& table) {
  ContentInputs in;
  in.table = table;
  try {
    contentFiles(in);
  } catch (const RowError& e) {
    return e.what();
  }
  return "";
}

TEST(LevelRow, AMalformedRowNamesTheLevelAndTheKey) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    std::string message;
  };
  const Case cases[] = {
      {"a ring without speed", [](Json& r) { r["ring"].erase("speed"); },
       "levels.json: level 2: ring.speed: missing"},
      {"a count in words", [](Json& r) { r["count"] = "five"; },
       "levels.json: level 2: count: a whole number, not \"five\""},
      {"no ball", [](Json& r) { r["count"] = 0; },
       "levels.json: level 2: count: at least one ball, not 0"},
      {"an unknown ball", [](Json& r) { r["ball"] = "mantik9"; },
       "levels.json: level 2: ball: no ball template for class \"mantik9\" (known: mantik1, "},
      {"an unknown mode", [](Json& r) { r["mode"] = "arcade"; },
       "levels.json: level 2: mode: classic or timed, not \"arcade\""},
      {"a timed level without its time", [](Json& r) { r["mode"] = "timed"; },
       "levels.json: level 2: time: missing"},
      {"a misspelt key", [](Json& r) { r["kickbak"] = true; },
       "levels.json: level 2: kickbak: not a key of the table (known: level, mode, "},
      {"a pin that is no angle",
       [](Json& r) {
         // The first pin stays valid, so the message has to point at index 1, counted from 0.
         r["ring"]["pins"] = Json::array({90, "top"});
       },
       "levels.json: level 2: ring.pins[1]: a number, not \"top\""},
      {"a zone without height",
       [](Json& r) {
         r["zones"] = Json::array({{{"tag", "effect"}}});
       },
       "levels.json: level 2: zones[0].y: missing"},
      {"a gear with a pin list that is none",
       [](Json& r) {
         // The other keys of the gear are filled in, which leaves the pins as the one thing to
         // complain about.
         r["gears"] = Json::array(
             {{{"x", 1.6}, {"y", -1.4}, {"radius", 0.9}, {"speed", 60}, {"pins", 270}}});
       },
       "levels.json: level 2: gears[0].pins: a list of angles in degrees, not 270"},
      {"a flag that is a number", [](Json& r) { r["down"] = 1; },
       "levels.json: level 2: down: true or false, not 1"},
  };
  for (const Case& c : cases) {
    Json table = {{"levels", Json::array({goodRow(1), goodRow(2), goodRow(3)})}};
    // Index 1 is the row of level 2; valid neighbours on both sides show that the message picks
    // the right row.
    c.edit(table["levels"][1]);
    const std::string message = failureOf(table);
    // Compares just the beginning, since some expected texts stop inside the list of known names.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what << ": " << message;
  }
}

TEST(LevelRow, LevelsAreNumberedInTurn) {
  // The second row says level 3, so the message gives its position as well.
  const Json table = {{"levels", Json::array({goodRow(1), goodRow(3)})}};
  EXPECT_EQ(failureOf(table), "levels.json: row 2 has level 3; levels are numbered 1, 2, 3, ...");
  EXPECT_EQ(failureOf({{"rows", Json::array()}}),
            "levels.json: levels: missing (the table is {\"levels\": [row, ...]})");
}

TEST(LevelRow, KindsOfPieceInTheOrderTheirTipsShow) {
  Json row = goodRow(1);
  row["ball"] = "TopKirmizi";
  // Two zones with the same tag give one entry in the result.
  row["zones"] = Json::array({{{"tag", "effect2"}, {"y", -1}}, {{"tag", "effect2"}, {"y", 0}}});
  row["gears"] = Json::array({{{"x", 1}, {"y", 1}, {"radius", 1}, {"speed", 1}, {"bars", {0}}},
                              {{"x", 1}, {"y", 1}, {"radius", 1}, {"speed", 1}}});
  row["down"] = false;
  row["combo"] = -1.5;
  EXPECT_EQ(kindsOf(row),
            (std::vector<std::string>{"red", "effect2", "bars", "gears", "rings", "combo"}));
}

}  // namespace
}  // namespace rs::test
