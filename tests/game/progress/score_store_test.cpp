// The score store: loading at creation, saves from both level controllers,
// the grand and block totals, and arrays shorter than the levels they serve.
#include <gtest/gtest.h>

#include <numeric>

#include "game/progress/score_store.h"
#include "tests/game/field/field_world.h"

namespace rs::test {
namespace {

using field::FieldWorld;

// A level (build index 3) with both controllers and a score store whose
// arrays have the given lengths; created at the first frame.
struct ScoreLevel {
  // The component's creation hook runs at the first frame, so values set after this constructor
  // still count as the scene's. The default 101 entries are index 0, which no total counts, and
  // levels 1 to 100; the 10 blocks cover ten levels each.
  explicit ScoreLevel(size_t levels = 101, size_t blocks = 10) {
    engine::GameObject& o = field.world.createObject("Scores");
    o.tag = "MainCamera";
    scores = &o.addComponent<game::a1>();
    scores->Scoreoflevel.assign(levels, 0);
    scores->skoptopla.assign(blocks, 0);
  }
  void store(int32_t level, int32_t score) {
    field.world.prefs().setInt("level" + std::to_string(level), score);
  }
  int32_t stored(int32_t level) {
    return field.world.prefs().getInt("level" + std::to_string(level));
  }
  // The totals are worked out by the classic controller, which writes TotalScore and skoptopla in
  // the store and toplamSkor in itself.
  void totals() { field.classic->toplamScore(); }

  FieldWorld field{{.classic = true, .timed = true}};
  game::a1* scores = nullptr;
};

// toplamScore adds up the block totals before it refreshes them, so toplamSkor runs one call
// behind: first 55, then 90000. TotalScore is right at once, and levels 1 to 10 all fall in block
// 0.
TEST(ScoreStore, TenLevelsAtNineThousand) {
  ScoreLevel level;
  for (int32_t n = 1; n <= 10; ++n) level.store(n, 9000);
  std::iota(level.scores->skoptopla.begin(), level.scores->skoptopla.end(), 1);  // 1..10: 55
  level.field.frames(1);
  level.totals();
  EXPECT_EQ(level.scores->TotalScore, 90000);
  EXPECT_EQ(level.scores->skoptopla, (std::vector<int32_t>{90000, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(level.field.classic->toplamSkor, 55) << "the block totals before the call";
  level.totals();
  EXPECT_EQ(level.scores->TotalScore, 90000);
  EXPECT_EQ(level.field.classic->toplamSkor, 90000);
}

TEST(ScoreStore, IndexZeroNeverCounts) {
  ScoreLevel level;
  level.scores->Scoreoflevel[0] = 123456;
  level.store(0, 5);  // "level0" is not a level score either
  level.store(1, 10);
  level.field.frames(1);
  level.totals();
  EXPECT_EQ(level.scores->Scoreoflevel[0], 123456);
  EXPECT_EQ(level.scores->TotalScore, 10);
  EXPECT_EQ(level.scores->skoptopla[0], 10);
}

// Creation loads levels 1 to 99, so the stored 5000 is passed over and entry 100 keeps its 3.
// Block 9 is then 7 + 3 = 10, and the grand total 7 + 3 + 20 + 400 = 430.
TEST(ScoreStore, LevelOneHundredCountsButIsNotLoadedAtCreation) {
  ScoreLevel level(103);
  level.store(99, 7);
  level.store(100, 5000);
  level.scores->Scoreoflevel[100] = 3;  // as the scene gives it
  level.scores->Scoreoflevel[101] = 20;
  level.scores->Scoreoflevel[102] = 400;
  level.field.frames(1);
  EXPECT_EQ(level.scores->Scoreoflevel[99], 7);
  EXPECT_EQ(level.scores->Scoreoflevel[100], 3);
  EXPECT_TRUE(level.scores->scriptAktif);
  level.totals();
  EXPECT_EQ(level.scores->skoptopla[9], 10) << "levels 91 to 100";
  EXPECT_EQ(level.scores->TotalScore, 430) << "entries past 100 count in the grand total only";
}

// A score is 10000 less the controller's frame count: 1234 gives 8766 and 2500 gives 7500. SaveAll
// reads the classic controller and SaveAll2 the timed one, and both write the active level's key,
// here "level3".
TEST(ScoreStore, TheLastSaveCountsAndEachControllerSavesItsOwnCount) {
  ScoreLevel level;
  level.field.frames(1);
  level.field.classic->frameCountInt = 1234;
  level.field.timed->frameCountInt = 2500;
  level.scores->SaveAll();
  EXPECT_EQ(level.stored(3), 8766);
  EXPECT_EQ(level.scores->Scoreoflevel[3], 8766);
  level.field.classic->frameCountInt = 3000;
  level.scores->SaveAll();
  EXPECT_EQ(level.stored(3), 7000) << "a lower score replaces a higher one";
  level.scores->SaveAll2();
  EXPECT_EQ(level.stored(3), 7500);
  EXPECT_EQ(level.scores->Scoreoflevel[3], 7500);
  level.field.classic->frameCountInt = 0;
  level.scores->SaveAll();
  EXPECT_EQ(level.stored(3), 10000);
  EXPECT_EQ(level.field.writes("level3").size(), 4u);
}

TEST(ScoreStore, ASaveWithoutItsControllerWritesNothing) {
  FieldWorld field({.classic = true, .timed = false});
  auto& scores = field.world.createObject("Scores").addComponent<game::a1>();
  scores.Scoreoflevel.assign(101, 0);
  field.frames(1);
  // The controller is looked up before anything is stored, so the failure leaves the key
  // unwritten.
  EXPECT_THROW(scores.SaveAll2(), engine::LookupError);
  EXPECT_TRUE(field.writes("level3").empty());
}

TEST(ScoreStore, AShortArrayStopsAtTheFirstMissingEntry) {
  // Creation: levels 1 to 49 are loaded, then the hook ends.
  ScoreLevel level(50);
  for (int32_t n = 1; n <= 60; ++n) level.store(n, n);
  level.scores->skoptopla[4] = 77;
  level.field.frames(1);
  EXPECT_EQ(level.scores->Scoreoflevel[49], 49);
  // Set only when the loading loop gets to its end; here it stops at index 50.
  EXPECT_FALSE(level.scores->scriptAktif);
  const auto errors = level.field.events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["component"], "a1");

  // Totals: the grand total and blocks 0 to 3 are done; block 4 needs level 50.
  level.field.classic->toplamSkor = -1;
  EXPECT_THROW(level.totals(), engine::LookupError);
  EXPECT_EQ(level.scores->TotalScore, 49 * 50 / 2);
  // No longer -1, so toplamSkor is written before the throw. It is 77 because block 4 held the
  // only total that was not 0 when the call began.
  EXPECT_EQ(level.field.classic->toplamSkor, 77);
  EXPECT_EQ(level.scores->skoptopla[3], 31 + 32 + 33 + 34 + 35 + 36 + 37 + 38 + 39 + 40);
  EXPECT_EQ(level.scores->skoptopla[4], 77) << "kept: its sum never finished";

  // A save in a level past the end is stored before it stops.
  level.scores->Scoreoflevel.resize(3);
  // Three entries end at index 2, so level 3 has none. The store is written first, and 10000 - 100
  // = 9900 is kept although the array write throws.
  level.field.classic->frameCountInt = 100;
  EXPECT_THROW(level.scores->SaveAll(), engine::LookupError);
  EXPECT_EQ(level.stored(3), 9900);
}

TEST(ScoreStore, FewerThanTenBlockTotalsStopBeforeAnyBlockChanges) {
  ScoreLevel level(101, 5);
  level.store(1, 9000);
  level.field.frames(1);
  level.field.classic->toplamSkor = -1;
  // The grand total comes first and is kept. Adding up ten old block totals then fails at index 5,
  // before toplamSkor or a block is written.
  EXPECT_THROW(level.totals(), engine::LookupError);
  EXPECT_EQ(level.scores->TotalScore, 9000);
  EXPECT_EQ(level.field.classic->toplamSkor, -1);
  EXPECT_EQ(level.scores->skoptopla, std::vector<int32_t>(5, 0));
}

TEST(ScoreStore, SurvivesSceneLoadsKeepsTheScreenAwakeAndRemovesOtherCameras) {
  ScoreLevel level;
  engine::GameObject& camera = level.field.world.createObject("Main Camera");
  camera.tag = "MainCamera";
  level.field.frames(1);
  EXPECT_TRUE(level.field.world.device().screenAwake());
  // Scores carries the same tag as the camera, so the call must spare its own object.
  level.scores->DestroyAllOther();
  level.field.frames(1);
  EXPECT_EQ(level.field.world.findByName("Main Camera"), nullptr);
  ASSERT_NE(level.field.world.findByName("Scores"), nullptr);

  level.field.world.loadScene(2);
  level.field.frames(1);
  EXPECT_EQ(level.field.world.activeSceneIndex(), 2);
  EXPECT_NE(level.field.world.findByName("Scores"), nullptr);
  EXPECT_EQ(level.field.world.findByName("Controller"), nullptr);
}

}  // namespace
}  // namespace rs::test
