// The combo zones: the two partner zones keep each other's flag opposite to
// their own, the combo zone clears the launcher's combo count on every physics
// step of a stay while its partner's flag is set, and the marker zone reacts
// to three tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/media/text.h"
#include "engine/physics/colliders.h"
#include "game/field/combo_zones.h"
#include "game/field/launchers.h"
#include "tests/game/special/special_world.h"

namespace rs::test::special {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kComboLog = "asdasdlaksmdlaknsdlkansldkansldknaslkdnalskdn";

game::SpawnTop& launcher(engine::World& world) {
  engine::GameObject& o = world.createObject("Launcher");
  o.transform.localPosition = {0.0f, -20.0f, 0.0f};
  auto& l = o.addComponent<game::SpawnTop>();
  l.skor = 5;
  engine::GameObject& text = world.createObject("Count");
  text.transform.setParent(&o.transform, false);
  l.sayitexti =
      std::dynamic_pointer_cast<engine::Text>(text.addComponent<engine::Text>().shared_from_this());
  return l;
}

template <class Zone>
Zone& zone(engine::World& world, const std::string& name, float x) {
  engine::GameObject& o = world.createObject(name);
  o.transform.localPosition = {x, 0.0f, 0.0f};
  o.addComponent<engine::BoxCollider2D>().size = {2.0f, 2.0f};
  return o.addComponent<Zone>();
}

engine::GameObject& mover(engine::World& world, const std::string& name, const std::string& tag,
                          float x) {
  engine::GameObject& o = world.createObject(name);
  o.tag = tag;
  o.transform.localPosition = {x, 0.0f, 0.0f};
  o.addComponent<engine::CircleCollider2D>().radius = 0.2f;
  o.addComponent<engine::Rigidbody2D>();
  return o;
}

struct ComboField {
  SpecialWorld w;
  game::SpawnTop& spawn = launcher(w.world);
  game::comboScript& combo = zone<game::comboScript>(w.world, "ComboZone", 0.0f);
  game::comboOffScript& off = zone<game::comboOffScript>(w.world, "ComboOffZone", 10.0f);
};

TEST(ComboZones, FrameStepsKeepThePartnersFlagsOpposite) {
  ComboField f;
  f.w.frame();
  EXPECT_NE(f.combo.cT, f.off.cmbOff);
  // A ball staying in the off zone sets its flag; the frame steps then put
  // the pair back to opposite values, whichever runs first.
  mover(f.w.world, "Ball", "top", 10.0f);
  f.w.frames(4);
  EXPECT_NE(f.combo.cT, f.off.cmbOff);
  EXPECT_TRUE(f.w.events("error").empty());
}

// The combo zone's frame steps are switched off so that the test holds the
// partner's flag; contacts still reach a switched-off component.
TEST(ComboZones, StayClearsComboCountOnEveryPhysicsStepWhileOffFlagSet) {
  for (const std::string tag : {"top", "Untagged"}) {
    SCOPED_TRACE(tag);
    ComboField f;
    f.combo.setEnabled(false);
    f.off.setEnabled(false);
    f.off.cmbOff = true;
    mover(f.w.world, "Ball", tag, 0.3f);
    f.w.frames(2);  // the contact starts at the first physics step
    int stays = 0;
    for (int i = 0; i < 12; ++i) {
      f.spawn.tikSayisi = 7;
      const auto before = f.w.logLines().size();
      f.w.frame();
      const bool stepped = f.w.logLines().size() > before;
      if (stepped) ++stays;
      // One in six frames of 1/60 s has no 0.02 s physics step.
      EXPECT_EQ(f.spawn.tikSayisi, stepped ? 0 : 7) << "frame " << i;
    }
    EXPECT_EQ(stays, 10);
    EXPECT_EQ(f.w.logLines().back(), "Ball");
    EXPECT_EQ(f.combo.cT, tag == "top");
  }
}

TEST(ComboZones, StayLeavesComboCountWhileOffFlagClear) {
  ComboField f;
  f.combo.setEnabled(false);
  f.off.setEnabled(false);
  mover(f.w.world, "Ball", "top", 0.3f);
  f.spawn.tikSayisi = 7;
  f.w.frames(6);
  EXPECT_EQ(f.spawn.tikSayisi, 7);
  EXPECT_TRUE(f.combo.cT);
}

TEST(ComboZones, MissingPartnerEndsTheHookAfterTheLog) {
  SpecialWorld w;
  game::SpawnTop& spawn = launcher(w.world);
  auto& combo = zone<game::comboScript>(w.world, "ComboZone", 0.0f);
  mover(w.world, "Ball", "top", 0.3f);
  spawn.tikSayisi = 7;
  w.frames(3);
  EXPECT_TRUE(combo.cT);
  EXPECT_EQ(spawn.tikSayisi, 7);
  const Lines lines = w.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ball"), lines.end());
  for (const auto& e : w.events("error")) {
    EXPECT_EQ(e["component"], "comboScript");
    EXPECT_EQ(e["message"], "no comboOffScript in the scene");
  }
  EXPECT_FALSE(w.events("error").empty());
}

struct MarkerCase {
  std::string tag;
  bool onBefore;
  bool offBefore;
  bool onAfter;
  bool offAfter;
  int32_t tikAfter;
  Lines logs;
};

TEST(ComboTest, ReactsToTheThreeTagsInTurn) {
  const std::vector<MarkerCase> cases = {
      {"comboOff", true, false, false, true, 0, {"Marker"}},
      {"comboOn", false, true, true, false, 7, {"Marker"}},
      {"combo", true, false, true, false, 7, {"Marker", kComboLog}},
      {"top", false, true, false, true, 7, {"Marker"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    SpecialWorld w;
    game::SpawnTop& spawn = launcher(w.world);
    auto& test = zone<game::comboTest>(w.world, "ComboTest", 0.0f);
    w.frame();
    const size_t logged = w.logLines().size();  // the launcher's own start line
    spawn.tikSayisi = 7;
    test.comboOn = c.onBefore;
    test.comboOff = c.offBefore;
    mover(w.world, "Marker", c.tag, 0.3f);
    w.frames(2);
    EXPECT_EQ(test.comboOn, c.onAfter);
    EXPECT_EQ(test.comboOff, c.offAfter);
    EXPECT_EQ(spawn.tikSayisi, c.tikAfter);
    const Lines lines = w.logLines();
    EXPECT_EQ(Lines(lines.begin() + static_cast<std::ptrdiff_t>(logged), lines.end()), c.logs);
  }
}

TEST(ComboTest, ComboOffWithoutLauncherSetsFlagsThenFails) {
  SpecialWorld w;
  auto& test = zone<game::comboTest>(w.world, "ComboTest", 0.0f);
  w.frame();
  engine::GameObject& marker = w.world.createObject("Marker");
  marker.tag = "comboOff";
  EXPECT_THROW(test.onContactStart(marker), engine::LookupError);
  EXPECT_TRUE(test.comboOff);
  EXPECT_FALSE(test.comboOn);
}

}  // namespace
}  // namespace rs::test::special
