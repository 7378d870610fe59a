// The four launchers as one table: creation, the frame step, the launch rules
// and the contact handler of each, played in a small level with both level
// controllers, so that a win report shows which one it reached.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/scene/registry.h"
#include "tests/game/field/field_world.h"
#include "tests/kit/classes.h"

namespace rs::test::field {
namespace {

// Each row of a table states what one launcher class should do, and the parameterised tests play
// that row in a level built afresh for it. Bench switches the scene's own launcher off and adds
// the one under test, which leaves its press, count and flags as the only source of launches and
// reports. A test first runs one frame for creation, then sets the flags, because creation clears
// bar, and then runs the frame it judges. Results are read from the launcher's fields, the
// recorded writes and events, and the two controllers' flags.
enum class Report { None, Classic, Timed };

// The default means that nothing happens, which is what a ball with the "check" tag is expected to
// do; {true, -1} means the flag is set and a count of 3 becomes 2.
struct Entry {
  bool setsBar = false;
  int32_t countChange = 0;
};

// Rows name only what differs from these defaults, in declaration order as designated initializers
// require. launchesAt defaults to all false, so a launcher that launches must fill it in.
struct LauncherCase {
  std::string name;
  bool logsStart = true;    // "SpawnTop start"
  bool clearsBar2 = true;   // bar2 <- false at creation
  bool writesCount = true;  // the count text follows the count
  // Whether a press launches with the count at -1, 0, 1, 2, 3 (the scene's
  // SpawnTop holding 4).
  std::array<bool, 5> launchesAt{};
  // Applies to a press that launches at count 1; a class that refuses to launch there keeps its
  // sprite whatever this says.
  bool hidesSpriteAtOne = true;
  // The controller reached when the count is 0 and only bar is set; bar2Report is the same for
  // bar2.
  Report barReport = Report::Classic;
  Report bar2Report = Report::Timed;
  Entry top;         // a "top" ball entering
  Entry topzamanli;  // a "topzamanli" ball entering
  std::set<std::string> fields;
};

// Paired by index with launchesAt, so both must keep the same length and order: launchesAt[3] is
// the answer for count 2.
constexpr int32_t kStartCounts[] = {-1, 0, 1, 2, 3};

// A row's fields are checked against this whole list, so a name left out here is tested neither as
// present nor as absent.
const std::set<std::string> kCandidateFields = {"topPrefab", "engel",     "bar",  "kombo",
                                                "skor",      "sayitexti", "bar2", "tikSayisi"};

// The order of the rows matters: the LauncherFollower tests take SpawnTopSayisiz as index 3.
std::vector<LauncherCase> cases() {
  return {
      {.name = "SpawnTop",
       .launchesAt = {false, false, true, true, true},
       .top = {true, 0},
       .topzamanli = {true, 0},
       .fields = kCandidateFields},
      {.name = "SpawnTopGM2",
       .logsStart = false,
       .clearsBar2 = false,
       .launchesAt = {false, false, true, true, true},
       .barReport = Report::Timed,
       .bar2Report = Report::None,
       .top = {true, -1},
       .topzamanli = {false, 0},
       .fields = {"topPrefab", "engel", "skor", "sayitexti"}},
      {.name = "SpawnTopRed",
       .launchesAt = {false, false, false, true, false},
       .hidesSpriteAtOne = false,
       .top = {true, -1},
       .topzamanli = {true, -1},
       .fields = {"topPrefab", "engel", "bar", "skor", "sayitexti", "bar2"}},
      {.name = "SpawnTopSayisiz",
       .writesCount = false,
       .launchesAt = {false, false, true, true, true},
       .hidesSpriteAtOne = false,
       .top = {true, -1},
       .topzamanli = {true, -1},
       .fields = {"topPrefab", "engel", "bar", "skor", "bar2"}},
  };
}

// Names the case in test output instead of its bytes.
void PrintTo(const LauncherCase& c, std::ostream* os) {
  *os << c.name;
}

// Built once, at the first call, so references to its rows stay valid for the whole run.
const std::vector<LauncherCase>& allCases() {
  static const std::vector<LauncherCase> c = cases();
  return c;
}

// A level with both controllers whose own launcher, the scene's SpawnTop, is
// switched off and holds 4; the launcher under test is added after the level
// has started, so its creation runs in a frame of its own.
struct Bench {
  // The scene's count is set to 4 before the level starts, since an empty scene launcher would
  // make SpawnTopSayisiz empty itself on a press. The new launcher gets its count before its first
  // frame.
  explicit Bench(const LauncherCase& c, int32_t count) : field({.classic = true, .timed = true}) {
    field.launcher->skor = 4;
    field.frame();
    field.launcher->setEnabled(false);
    launcher = &addLauncher(field, c.name);
    launcher->skor = count;
  }
  // The variant's object.
  engine::GameObject& object() const { return launcher->gameObject(); }
  bool spriteShown() const { return object().getComponent<engine::SpriteRenderer>()->isEnabled(); }
  // Both controller flags start true and a report clears one of them. Two reports fail the check
  // here, so a test that expects both must read gm1 and gm2 itself.
  Report reported() const {
    const bool classic = !field.classic->gm1;
    const bool timed = !field.timed->gm2;
    EXPECT_FALSE(classic && timed);
    return classic ? Report::Classic : timed ? Report::Timed : Report::None;
  }

  FieldWorld field;
  game::Launcher* launcher = nullptr;
};

int32_t launches(const FieldWorld& f) {
  return f.count("instantiate");
}

class LauncherTable : public ::testing::TestWithParam<LauncherCase> {};

TEST_P(LauncherTable, SceneFields) {
  const LauncherCase& c = GetParam();
  const engine::ClassInfo* info = rs::test::gameClasses()->find(c.name);
  ASSERT_NE(info, nullptr);
  for (const std::string& f : kCandidateFields) {
    EXPECT_EQ(info->field(f) != nullptr, c.fields.count(f) == 1) << c.name << "." << f;
  }
}

// Both flags are raised before the creation frame, so a flag that is false afterwards was cleared
// by it. SpawnTopGM2 leaves bar2 true.
TEST_P(LauncherTable, Creation) {
  const LauncherCase& c = GetParam();
  Bench bench(c, 3);
  bench.launcher->bar = true;
  bench.launcher->bar2 = true;
  const Words words = bench.field.during([&] { bench.field.frame(); });
  EXPECT_EQ(words, c.logsStart ? Words{"log SpawnTop start"} : Words{});
  EXPECT_FALSE(bench.launcher->bar);
  EXPECT_EQ(bench.launcher->bar2, !c.clearsBar2);
}

// The text starts as "x", which must survive where the class writes no count. The second value
// shows that the text is refreshed after creation and that a negative count is not clamped.
TEST_P(LauncherTable, CountText) {
  const LauncherCase& c = GetParam();
  Bench bench(c, 7);
  bench.field.frame();
  const engine::Text& text = *bench.launcher->sayitexti;
  EXPECT_EQ(text.text(), c.writesCount ? "7" : "x");
  bench.launcher->skor = -2;
  bench.field.frame();
  EXPECT_EQ(text.text(), c.writesCount ? "-2" : "x");
}

TEST_P(LauncherTable, LaunchRules) {
  const LauncherCase& c = GetParam();
  for (size_t i = 0; i < std::size(kStartCounts); ++i) {
    const int32_t count = kStartCounts[i];
    SCOPED_TRACE("count " + std::to_string(count));
    // A new level for each count keeps the launches and writes of one count out of the next one's
    // totals.
    Bench bench(c, count);
    bench.field.frame();
    // Set after creation, which clears it; never at 0, where it would report.
    bench.launcher->bar = count != 0;
    bench.field.frame(true);
    const bool launched = c.launchesAt[i];
    EXPECT_EQ(launches(bench.field), launched ? 1 : 0);
    EXPECT_EQ(bench.launcher->skor, count) << "a launch never lowers the count";
    const auto skore = bench.field.writes("skore");
    if (launched) {
      ASSERT_EQ(skore.size(), 1u);
      // The stored value is the count at the press, which the launch itself leaves unchanged.
      EXPECT_EQ(skore[0]["value"], count);
      EXPECT_FALSE(bench.launcher->bar);
      engine::GameObject* copy = bench.field.world.findByName("Ball(Clone)");
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->tag, "top");
      EXPECT_NEAR(copy->transform.position().x, 2.0f, 1e-5);
      EXPECT_NEAR(copy->transform.position().y, -5.0f, 1e-5);
      EXPECT_NEAR(copy->transform.rotation(), 30.0f, 1e-5);
    } else {
      EXPECT_TRUE(skore.empty());
      // A refused press leaves bar as it was; only a launch clears it.
      EXPECT_EQ(bench.launcher->bar, count != 0);
    }
    // All three conditions are needed: SpawnTopRed refuses the press at 1, and SpawnTopSayisiz
    // launches there but keeps its sprite.
    EXPECT_EQ(bench.spriteShown(), !(launched && count == 1 && c.hidesSpriteAtOne));
    EXPECT_EQ(bench.reported(), Report::None);
  }
}

TEST_P(LauncherTable, EveryPressWritesTheCountAtThatLaunch) {
  const LauncherCase& c = GetParam();
  // Index 4 is a start count of 3, where SpawnTopRed launches nothing.
  if (!c.launchesAt[4]) GTEST_SKIP() << "launches at 2 only";
  Bench bench(c, 3);
  bench.field.frame();
  for (int i = 0; i < 3; ++i) {
    bench.field.frame(true);
    bench.launcher->skor -= 1;  // as a ball crossing the check line would
  }
  EXPECT_EQ(launches(bench.field), 3);
  const auto skore = bench.field.writes("skore");
  ASSERT_EQ(skore.size(), 3u);
  EXPECT_EQ(skore[0]["value"], 3);
  EXPECT_EQ(skore[1]["value"], 2);
  EXPECT_EQ(skore[2]["value"], 1);
}

// Each flag is tried alone at 0, then neither, then both at 1 and at -1, which shows that a report
// needs a flag and a count of exactly 0.
TEST_P(LauncherTable, WinReport) {
  const LauncherCase& c = GetParam();
  struct {
    bool bar;
    bool bar2;
    int32_t count;
    Report expected;
  } const steps[] = {
      {true, false, 0, c.barReport},   {false, true, 0, c.bar2Report},
      {false, false, 0, Report::None}, {true, true, 1, Report::None},
      {true, true, -1, Report::None},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("bar " + std::to_string(s.bar) + " bar2 " + std::to_string(s.bar2) + " count " +
                 std::to_string(s.count));
    Bench bench(c, s.count);
    // The flags have to wait for this frame, as creation would clear them again.
    bench.field.frame();
    bench.launcher->bar = s.bar;
    bench.launcher->bar2 = s.bar2;
    bench.field.frame();
    EXPECT_EQ(bench.reported(), s.expected);
    // With no ball in flight a reported win is stored in the same frame, as a single write.
    EXPECT_EQ(bench.field.writes("yuklulevel").size(), s.expected == Report::None ? 0u : 1u);
  }
}

// Reads the controllers directly because reported() rejects two reports at once. SpawnTopGM2
// reaches the timed controller only; the other three reach both.
TEST_P(LauncherTable, BothFlagsReportToBothControllers) {
  const LauncherCase& c = GetParam();
  Bench bench(c, 0);
  bench.field.frame();
  bench.launcher->bar = true;
  bench.launcher->bar2 = true;
  bench.field.frame();
  const bool toClassic = c.barReport == Report::Classic;
  const bool toTimed = c.barReport == Report::Timed || c.bar2Report == Report::Timed;
  EXPECT_EQ(!bench.field.classic->gm1, toClassic);
  EXPECT_EQ(!bench.field.timed->gm2, toTimed);
}

TEST_P(LauncherTable, BallsEntering) {
  const LauncherCase& c = GetParam();
  const struct {
    const char* tag;
    Entry expected;
    bool timedFlag;
  } entries[] = {{"top", c.top, false}, {"topzamanli", c.topzamanli, true}, {"check", {}, false}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.tag);
    Bench bench(c, 3);
    bench.field.frame();
    // The handler is called directly and no frame follows, so the changes checked below are its
    // own.
    bench.launcher->onContactStart(bench.field.touched(e.tag));
    EXPECT_EQ(bench.launcher->skor, 3 + e.expected.countChange);
    EXPECT_EQ(e.timedFlag ? bench.launcher->bar2 : bench.launcher->bar, e.expected.setsBar);
    // The flag belonging to the other ball kind must stay clear.
    EXPECT_FALSE(e.timedFlag ? bench.launcher->bar : bench.launcher->bar2);
  }
}

// The class name becomes part of the test name, so it must be unique and hold only characters
// Google Test accepts.
INSTANTIATE_TEST_SUITE_P(Launcher, LauncherTable, ::testing::ValuesIn(allCases()),
                         [](const auto& p) { return p.param.name; });

// SpawnTopSayisiz follows the scene's SpawnTop: once that one is empty, a press
// empties it too and launches nothing.
TEST(LauncherFollower, EmptiesItselfWhenTheSceneLauncherIsEmpty) {
  Bench bench(allCases()[3], 3);
  bench.field.frame();
  // The scene's launcher is switched off, yet its count is still what the follower goes by.
  bench.field.launcher->skor = 0;
  bench.field.frame(true);
  EXPECT_EQ(bench.launcher->skor, 0);
  EXPECT_EQ(launches(bench.field), 0);
  EXPECT_TRUE(bench.field.writes("skore").empty());
}

TEST(LauncherFollower, EmptiedByAPressItReportsInTheSameFrame) {
  Bench bench(allCases()[3], 3);
  bench.field.frame();
  // No ball is launched by the press below, so this flag is still set when the count drops to 0,
  // and the report follows without another frame.
  bench.launcher->bar = true;
  bench.field.launcher->skor = 0;
  bench.field.frame(true);
  EXPECT_EQ(bench.launcher->skor, 0);
  EXPECT_EQ(bench.reported(), Report::Classic);
}

}  // namespace
}  // namespace rs::test::field
