// Level buttons: the lock and stars from a level's grade, the level list's
// copies of the button template, the plain opener and the gui button.
#include <gtest/gtest.h>

#include "engine/core/gui.h"
#include "engine/media/text.h"
#include "game/progress/level_manager_new.h"
#include "game/progress/level_opener.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

std::string progressFixture() {
  return std::string(RS_FIXTURES_DIR) + "/progress";
}

struct GradeCase {
  const char* button;  // its name is its level number and grade key
  int32_t grade;       // -1: nothing stored
  bool interactable;
  bool stars[3];
};

// Every case is checked on two buttons, one under Capital and one under Small, after a single
// load. For grades 1 to 4 the button opens and shows one star fewer than the grade: grade 3 on "5"
// shows stars 1 and 2.
TEST(LevelButtonLock, TheGradeSetsTheLockAndTheStars) {
  // Button 7 starts locked with stars 1 and 3 shown; the others open, no star.
  const GradeCase cases[] = {
      {"1", -1, true, {false, false, false}},  // level 1 is open ungraded
      {"2", -1, false, {false, false, false}},
      {"3", 1, true, {false, false, false}},
      {"4", 2, true, {true, false, false}},
      {"5", 3, true, {true, true, false}},
      {"6", 4, true, {true, true, true}},
      {"7", 7, false, {true, false, true}},  // an unknown grade leaves the scene's state
  };
  LevelWorld level(progressFixture());
  for (const GradeCase& c : cases) {
    // Grades go in before the scene loads, and -1 leaves the key absent instead of storing it, so
    // "1" and "2" test a missing grade.
    if (c.grade >= 0) level.store().setInt(c.button, c.grade);
  }
  level.load(0);
  level.frames(1);
  for (const char* group : {"Capital", "Small"}) {
    for (const GradeCase& c : cases) {
      const std::string path = std::string(group) + "/" + c.button;
      SCOPED_TRACE(path);
      // Matched by full path, since each number names a button in both groups.
      engine::GameObject* button = nullptr;
      for (const auto& o : level.world().objects()) {
        if (o->path() == path) button = o.get();
      }
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->requireComponent<engine::Button>().interactable, c.interactable);
      const auto& stars = button->transform.children();
      ASSERT_EQ(stars.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stars[i]->gameObject().activeSelf(), c.stars[i]) << "star " << i + 1;
      }
    }
  }
  EXPECT_TRUE(level.events("error").empty());
}

class LevelListTest : public ::testing::Test {
 protected:
  // Loads scene 1, the level list, and runs one frame so that the list is built. A test stores its
  // values before this call if the list is to find them.
  void start() {
    list.load(1);
    list.frames(1);
  }
  // The pointers are borrowed from the world and go stale when the scene is loaded again. Tests
  // rely on their order matching the records: made[0] belongs to LevelList[0].
  std::vector<engine::GameObject*> copies() {
    std::vector<engine::GameObject*> out;
    for (const auto& o : list.world().objects()) {
      if (o->name == "LevelButton(Clone)") out.push_back(o.get());
    }
    return out;
  }
  game::LevelManagerNew& manager() { return list.find<game::LevelManagerNew>(); }
  LevelWorld list{progressFixture()};
};

TEST_F(LevelListTest, ALevelScoreOfOneUnlocksEveryRecordWithThatLabel) {
  // Every copy keeps the template's label, "5".
  list.store().setInt("level5", 1);
  start();
  const auto made = copies();
  ASSERT_EQ(made.size(), 3u);
  // A single stored 1 changes both sides: the records in LevelList and the copies made from them.
  for (const auto& record : manager().LevelList) {
    EXPECT_EQ(record.UnLocked, 1);
    EXPECT_TRUE(record.IsInteractable);
  }
  for (engine::GameObject* copy : made) {
    EXPECT_EQ(copy->requireComponent<game::LevelButtonNew>().Unlocked, 1);
    EXPECT_TRUE(copy->requireComponent<engine::Button>().interactable);
  }
}

TEST_F(LevelListTest, AnyOtherValueKeepsTheScenesRecords) {
  list.store().setInt("level5", 9000);  // a level score, not a lock
  start();
  const auto& records = manager().LevelList;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].UnLocked, 0);
  EXPECT_FALSE(records[0].IsInteractable);
  EXPECT_EQ(records[1].UnLocked, 1);
  EXPECT_TRUE(records[1].IsInteractable);
  // The record holds one click event, but the check on onClick below shows that it is not passed
  // on to the copy.
  EXPECT_EQ(records[0].OnClickEvent.size(), 1u);
  const auto made = copies();
  ASSERT_EQ(made.size(), 3u);
  // The lock and the clickable state come from separate record fields: the third copy stays locked
  // at 0 and can still be clicked.
  const int32_t unlocked[] = {0, 1, 0};
  const bool interactable[] = {false, true, true};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& button = made[i]->requireComponent<game::LevelButtonNew>();
    EXPECT_EQ(button.Unlocked, unlocked[i]);
    EXPECT_EQ(button.LevelText->text(), "5") << "the record's text is not applied";
    EXPECT_EQ(made[i]->requireComponent<engine::Button>().interactable, interactable[i]);
    EXPECT_TRUE(made[i]->requireComponent<engine::Button>().onClick.empty());
    // Under the container, keeping its local place.
    ASSERT_NE(made[i]->transform.parent(), nullptr);
    EXPECT_EQ(made[i]->transform.parent()->gameObject().name, "Spacer");
    // The same point for each i, so the copies lie on top of one another.
    EXPECT_FLOAT_EQ(made[i]->transform.position().x, 11.0f);
    EXPECT_FLOAT_EQ(made[i]->transform.position().y, 2.0f);
  }
}

TEST_F(LevelListTest, EveryLevelButtonIsWrittenUntilLevelOneHasAScore) {
  start();
  // The scene's own button and the three copies, under "Level" + label.
  const auto scene = list.events("store", "key", "Level9");
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(scene[0]["value"], 1);
  // Three copies share the label "5" and so one key. Their locks are 0, 1 and 0, and the last
  // write leaves 0.
  const auto copiesWritten = list.events("store", "key", "Level5");
  ASSERT_EQ(copiesWritten.size(), 3u);
  EXPECT_EQ(copiesWritten.back()["value"], 0);
  EXPECT_FALSE(list.store().has("level1")) << "\"Level1\" and \"level1\" are unrelated";

  // Loading the list again rewrites them, until "level1" exists.
  list.world().loadSceneNow(1);
  list.frames(1);
  // Events add up over loads: one write of "Level9" per load gives 2 here.
  EXPECT_EQ(list.events("store", "key", "Level9").size(), 2u);
  // A stored 0 is enough: the key's presence ends the writing, not its value. The counts then stay
  // at 2 for "Level9" and 6 for "Level5", two loads of three copies.
  list.store().setInt("level1", 0);
  list.world().loadSceneNow(1);
  list.frames(1);
  EXPECT_EQ(list.events("store", "key", "Level9").size(), 2u);
  EXPECT_EQ(list.events("store", "key", "Level5").size(), 6u);
}

TEST_F(LevelListTest, ThePlainOpenerLoadsByNameAndTouchesNothingElse) {
  start();
  // Counted after start(), which itself writes the "Level" keys, so that an equal count below
  // means bolum_ac stored nothing.
  const auto writesBefore = list.events("store").size();
  list.find<game::bolumac>().bolum_ac("0");
  list.frames(2);
  EXPECT_EQ(list.world().activeSceneIndex(), 0);
  EXPECT_EQ(list.events("store").size(), writesBefore) << "no continue flag, no limit";
  EXPECT_TRUE(list.events("log", "message", "Login failed").empty()) << "no sign-in";
}

TEST_F(LevelListTest, TheGuiDrawsALevelSelectButton) {
  start();
  // The items come from the one frame that start() has run.
  const auto& items = list.world().gui().items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, engine::Gui::Item::Kind::Button);
  EXPECT_EQ(items[0].text, "Level Select");
  EXPECT_FLOAT_EQ(items[0].rect.x, 10.0f);
  EXPECT_FLOAT_EQ(items[0].rect.y, 10.0f);
  EXPECT_FLOAT_EQ(items[0].rect.width, 100.0f);
  EXPECT_FLOAT_EQ(items[0].rect.height, 25.0f);
}

}  // namespace
}  // namespace rs::test
