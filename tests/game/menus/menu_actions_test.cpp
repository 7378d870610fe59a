// The menu controller's actions in this process: the skin table, and which
// level continue opens for each limit and stored level.
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "engine/settings/settings.h"
#include "game/field/ball_skin.h"
#include "game/menus/menu_controller.h"
#include "tests/game/menus/menu_run.h"
#include "tests/kit/classes.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

// Drives the menu controller inside the test process, either by calling its methods or through the
// operation names registered for its class, and reads the outcome from the store and the recorded
// events. The constructor stores the limit before it loads the scene, then runs one frame, so a
// test acts on a menu that has already started. sceneAfter performs an action, runs another frame
// and reports the scene that was loaded. Setup leaves events of its own, so tests compare counts
// or allow for that first load.
struct Menu {
  explicit Menu(int32_t scene = 0, int32_t storedLimit = 0) {
    // Zero leaves the key absent instead of storing a 0, which is what the "nothing stored" cases
    // need.
    if (storedLimit != 0) world.store().setInt("yuklulevel", storedLimit);
    world.load(scene);
    world.frames(1);
  }
  game::nextlevel& controller() { return world.find<game::nextlevel>(); }
  // The scene a frame ends on after `action`; -1 when nothing loads.
  int32_t sceneAfter(const std::function<void()>& action) {
    // The constructor has already loaded one scene, so only growth of the list counts: from 1 to 2
    // events means the action loaded something.
    const size_t before = world.events("scene_load").size();
    action();
    world.frames(1);
    const auto loads = world.events("scene_load");
    return loads.size() > before ? loads.back()["index"].get<int32_t>() : -1;
  }
  LevelWorld world{menuFixture()};
};

TEST(MenuActions, EverySkinIsStoredUnderItsValue) {
  Menu menu;
  const engine::ClassInfo& info = rs::test::gameClasses()->require("nextlevel");
  for (int32_t value = 0; value < game::kSkinCount; ++value) {
    // A skin's position in kSkins is also the number saved under "balls".
    const game::Skin& skin = game::kSkins[static_cast<size_t>(value)];
    SCOPED_TRACE(skin.operation);
    const engine::OperationBinding* op = info.operation(skin.operation);
    ASSERT_NE(op, nullptr);
    op->call(menu.controller(), "");
    EXPECT_EQ(menu.world.store().getInt("balls"), value);
  }
}

TEST(MenuActions, ALinkOpensItsSettingAndAnUnsetOneOpensNothing) {
  Menu menu;
  // One of the three links is set, so the three calls below must give one link event and two log
  // lines.
  menu.world.world().service<engine::Settings>()->set("links.storeB", "https://ringshot.test/store-b");
  const engine::ClassInfo& info = rs::test::gameClasses()->require("nextlevel");
  for (const char* op : {"LinkeYonlendir", "İosLinki", "Instagram"}) {
    info.operation(op)->call(menu.controller(), "");
  }
  const auto links = menu.world.events("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["address"], "https://ringshot.test/store-b");
  EXPECT_EQ(menu.world.events("log", "message", "no link is set (links.storeA)").size(), 1u);
  EXPECT_EQ(menu.world.events("log", "message", "no link is set (links.social)").size(), 1u);
}

TEST(MenuActions, ContinueOpensTheStoredLevelWhateverTheLimit) {
  struct Case {
    const char* name;
    int32_t stored;    // "yuklulevel"; 0: none
    bool unlockCode;   // the limit raised to 100 first
    int32_t expected;  // -1: nothing loads
    bool clearsContinue;
  };
  // With nothing stored, the unlock code makes the difference: without it continue opens level 1
  // and leaves "devammi" alone, with it scene 0 loads and the key is written.
  const Case cases[] = {
      {"nothing stored", 0, false, 1, false},
      {"level 9 stored", 9, false, 9, true},
      {"level 9 after the code", 9, true, 9, true},
      {"nothing stored after the code", 0, true, 0, true},
      {"a negative limit", -3, false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu menu(0, c.stored);
    if (c.unlockCode) menu.controller().LevelSelect("480372093");
    // Counted after the setup and the code, so the difference below holds just the writes of
    // ContinueGame.
    const size_t clears = menu.world.events("store", "key", "devammi").size();
    EXPECT_EQ(menu.sceneAfter([&] { menu.controller().ContinueGame(); }), c.expected);
    EXPECT_EQ(menu.world.events("store", "key", "devammi").size() - clears,
              c.clearsContinue ? 1u : 0u);
  }
}

TEST(MenuActions, NextLevelFromTheLastLevelLoadsNothingButStillWrites) {
  // Next asks for scene 13 + 1 = 14, which does not exist in the fixture; the failure is an event
  // of its own, so sceneAfter gives -1.
  Menu menu(13);
  EXPECT_EQ(menu.sceneAfter([&] { menu.controller().ButtonClick(); }), -1);
  const auto failed = menu.world.events("scene_load_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["index"], 14);
  EXPECT_EQ(menu.world.store().getInt("devammi2"), 14);
  EXPECT_TRUE(menu.world.store().has("devammi"));
}

TEST(MenuActions, TheOperationsWithNoEffectDoNothing) {
  Menu menu;
  const engine::ClassInfo& info = rs::test::gameClasses()->require("nextlevel");
  const size_t events = menu.world.events("store").size();
  for (const char* name : {"totalScore", "Adgoster", "Devam", "YeniReklamAl"}) {
    const engine::OperationBinding* op = info.operation(name);
    ASSERT_NE(op, nullptr) << name;
    op->call(menu.controller(), "1");
  }
  menu.world.frames(1);
  EXPECT_EQ(menu.world.events("store").size(), events);
  // The one load is the one made by the Menu constructor.
  EXPECT_EQ(menu.world.events("scene_load").size(), 1u);
}

}  // namespace
}  // namespace rs::test
