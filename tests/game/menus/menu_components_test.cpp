// The menu scene's small components and the intro image of a level.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "game/menus/intro_image.h"
#include "game/menus/menu_contacts.h"
#include "game/menus/menu_controller.h"
#include "tests/game/field/field_world.h"
#include "tests/game/menus/menu_run.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

// Acts on the menu's components and on the intro timer as a click, a contact or passing time
// would, then checks objects, events and the active scene. The menu tests load scene 0 and run a
// frame before they look anything up. The intro tests build their objects by hand in a FieldWorld
// and step it frame by frame, because the timer's effect depends on elapsed time. buttonNamed
// throws when the object is absent, so a renamed button is reported by name.
engine::Button& buttonNamed(LevelWorld& w, const std::string& name) {
  engine::GameObject* o = w.world().findByName(name);
  if (!o) throw engine::LookupError("no " + name);
  return o->requireComponent<engine::Button>();
}

TEST(FixedLevelButtons, EachOpensItsLevelByNameAndNothingElse) {
  for (int32_t level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    LevelWorld menu(menuFixture());
    menu.store().setInt("rehber", 1);  // How to play was seen: the menu writes nothing
    menu.load(0);
    menu.frames(1);
    buttonNamed(menu, "Level" + std::to_string(level) + "Button").click();
    // The click asks for the level; the frame lets the load happen before the active scene is
    // read.
    menu.frames(1);
    EXPECT_EQ(menu.world().activeSceneIndex(), level);
    EXPECT_TRUE(menu.events("store").empty());
  }
}

TEST(InfoPanel, ShownWhenCreatedHiddenByItsButton) {
  LevelWorld menu(menuFixture());
  menu.load(0);
  menu.frames(1);
  engine::GameObject* body = nullptr;
  for (const auto& o : menu.world().objects()) {
    if (o->name == "InfoBody") body = o.get();
  }
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeSelf());
  // The panel hides within the click itself, so no frame is run before the check.
  buttonNamed(menu, "InfoClose").click();
  EXPECT_FALSE(body->activeSelf());
  // The next visit goes straight to the menu; the panel stays reachable.
  menu.load(0);
  menu.frames(1);
  // The old pointer belongs to the scene that was just replaced. Clearing it lets the assertion
  // below notice a panel that is not found.
  body = nullptr;
  for (const auto& o : menu.world().objects()) {
    if (o->name == "InfoBody") body = o.get();
  }
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->activeSelf());
  menu.find<game::Closeimage>().BilgiAc();
  EXPECT_TRUE(body->activeSelf());
}

TEST(SoundButton, ItsLookFollowsTheSoundWhateverTheSceneStartedWith) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused);
    LevelWorld menu(menuFixture());
    // Set before the load, so the menu has to take the state from the device when it starts.
    menu.world().device().setAudioPaused(paused);
    menu.load(0);
    menu.frames(1);
    engine::Image& off = menu.world().findByName("MuteOff")->requireComponent<engine::Image>();
    // An enabled image means that the sound is off.
    EXPECT_EQ(off.isEnabled(), paused);
    menu.find<game::nextlevel>().Mute();
    EXPECT_EQ(off.isEnabled(), !paused);
  }
}

TEST(MenuContacts, EachTagHasItsOwnReaction) {
  struct Case {
    const char* tag;
    bool specs[3];  // active after the contact; the scene starts with {false, true, true}
    bool logged;
    bool vibrated;
  };
  // MainCircle inverts all three starting states. The result for OutCircle equals the start, so in
  // that case the log line is what shows a reaction.
  const Case cases[] = {
      {"MainCircle", {true, false, false}, true, false},
      {"OutCircle", {false, true, true}, true, false},
      {"sound", {false, true, true}, false, true},
      {"Untagged", {false, true, true}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    LevelWorld menu(menuFixture());
    menu.load(0);
    menu.frames(1);
    engine::GameObject& other = menu.world().createObject("Touching");
    other.tag = c.tag;
    // The handler is called directly, so no objects have to collide.
    menu.find<game::anamenu>().onContactStart(other);
    const auto& specs = menu.find<game::anamenu>().Specs;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(specs[i]->activeSelf(), c.specs[i]) << i;
    EXPECT_EQ(menu.events("log", "message", "ana halkaya temas etti").size(), c.logged ? 1u : 0u);
    const auto buzz = menu.events("vibrate");
    // Stops here on a wrong count, so buzz[0] below is read only when it exists.
    ASSERT_EQ(buzz.size(), c.vibrated ? 1u : 0u);
    if (c.vibrated) {
      EXPECT_EQ(buzz[0]["ms"], 15);
    }
  }
}

// A classic level with an intro picture over it and a retry button.
struct IntroLevel {
  IntroLevel() {
    engine::GameObject& picture = field.world.createObject("Intro");
    image = &picture.addComponent<engine::Image>();
    // Starts disabled, so a test can see the timer switch the picture on.
    image->setEnabled(false);
    retry = &field.world.createObject("Retry").addComponent<engine::Button>();
    auto& intro = field.world.createObject("IntroTimer").addComponent<game::closeImage>();
    // shared_from_this yields a pointer to a base type; the cast gives the concrete type while
    // sharing the same ownership.
    intro.tanitim = std::dynamic_pointer_cast<engine::Image>(image->shared_from_this());
    intro.topspawner = field.launcherObject->shared_from_this();
    intro.reTry = std::dynamic_pointer_cast<engine::Button>(retry->shared_from_this());
  }
  size_t launches() const {
    size_t n = 0;
    // Counts the balls made from the "Ball" template; other instantiated objects add 0.
    for (const auto& e : field.events("instantiate")) n += e["template"] == "Ball" ? 1 : 0;
    return n;
  }
  field::FieldWorld field;
  engine::Image* image = nullptr;
  engine::Button* retry = nullptr;
};

TEST(IntroImage, HoldsTheLauncherAndRetryForFiveSecondsThenRestartsTheTime) {
  IntroLevel level;
  level.field.frames(1);
  EXPECT_TRUE(level.image->isEnabled());
  EXPECT_FALSE(level.retry->interactable);
  EXPECT_FALSE(level.field.launcherObject->activeSelf());
  // At 60 frames a second these are 240 frames with a tap on every 30th, so 8 taps that must
  // launch nothing.
  for (int i = 0; i < 60 * 4; ++i) level.field.frame(i % 30 == 0);  // taps for 4 s
  EXPECT_EQ(level.launches(), 0u);
  // A button that is not interactable refuses the click and returns false.
  EXPECT_FALSE(level.retry->click());
  // Despite its name the value is not the number of frames run: after 1 + 240 = 241 frames it is
  // already above 300.
  EXPECT_GT(level.field.classic->frameCount, 300.0f) << "the level's time runs meanwhile";

  // 1 + 240 + 60 = 301 frames, just over the 300 that make 5 s.
  level.field.frames(60);  // past 5 s
  EXPECT_FALSE(level.image->isEnabled());
  EXPECT_TRUE(level.retry->interactable);
  EXPECT_TRUE(level.field.launcherObject->activeSelf());
  EXPECT_LT(level.field.classic->frameCount, 100.0f) << "counted again from 0";
  // The same tap that did nothing before now launches a ball, as the launcher is active again.
  level.field.frame(true);
  EXPECT_EQ(level.launches(), 1u);
  EXPECT_EQ(level.field.events("routine").size(), 1u);
  EXPECT_EQ(level.field.events("routine")[0]["name"], "imageKapa");
}

TEST(IntroImage, WithoutAClassicControllerOnlyTheTimeIsLeftAlone) {
  // There is no classic controller whose time could be restarted; the timer must still release the
  // picture, the launcher and the button.
  field::FieldWorld field({.classic = false, .timed = true});
  auto& image = field.world.createObject("Intro").addComponent<engine::Image>();
  auto& retry = field.world.createObject("Retry").addComponent<engine::Button>();
  auto& intro = field.world.createObject("IntroTimer").addComponent<game::closeImage>();
  intro.tanitim = std::dynamic_pointer_cast<engine::Image>(image.shared_from_this());
  intro.topspawner = field.launcherObject->shared_from_this();
  intro.reTry = std::dynamic_pointer_cast<engine::Button>(retry.shared_from_this());
  // 302 frames, a little past 5 s.
  field.frames(60 * 5 + 2);
  EXPECT_FALSE(image.isEnabled());
  EXPECT_TRUE(retry.interactable);
  EXPECT_TRUE(field.launcherObject->activeSelf());
  EXPECT_EQ(field.count("error"), 0);
}

}  // namespace
}  // namespace rs::test
