// The ball with its own end screen: it sticks to a rim and counts itself, and
// on a forbidden surface fails the classic level, sticks, then shows its panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "game/field/ball_with_end_screen.h"
#include "game/field/counters.h"
#include "tests/game/field/field_world.h"
#include "tests/game/special/special_world.h"

namespace rs::test::special {
namespace {

using engine::Vec3;

// The ball's place in the world before any contact; the tests compare against it after the ball
// gets a new parent, to show that sticking does not move it.
constexpr Vec3 kStart{3.0f, -4.0f, 0.0f};

// Puts the ball and its panel into a world. The panel is linked before the first frame runs,
// because the ball hides it on creation. The pointers refer to objects made in that world, so use
// them only while it lives.
struct Special {
  explicit Special(engine::World& world) {
    object = &world.createObject("Special");
    object->transform.localPosition = kStart;
    ball = &object->addComponent<game::OyunKodlari>();
    panel = &world.createObject("Panel");
    ball->oyunsonuekrani = panel->shared_from_this();
  }
  engine::GameObject* object = nullptr;
  game::OyunKodlari* ball = nullptr;
  engine::GameObject* panel = nullptr;
};

// Index of the first trace event of a kind with a field equal to a value.
template <class Events>
ptrdiff_t indexOf(const Events& events, const std::string& kind, const std::string& field,
                  const nlohmann::json& value) {
  // The contains check must come before the field is read: events is const, and reading a missing
  // key of a const JSON object is undefined. The result is -1 when nothing matches, so callers
  // check for that before comparing positions.
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i]["event"] == kind && events[i].contains(field) && events[i][field] == value) {
      return static_cast<ptrdiff_t>(i);
    }
  }
  return -1;
}

TEST(OyunKodlari, CreationHidesPanelAndRimSticksAndCounts) {
  field::FieldWorld f;
  Special s(f.world);
  f.frame();
  EXPECT_FALSE(s.panel->activeSelf());
  // Seeded with 4 so that the 5 expected below proves exactly one count for the contact.
  f.world.state<game::sayi::Count>().topsayisi = 4;
  const auto words = f.during([&] { s.ball->onContactStart(*f.kontrol); });
  EXPECT_TRUE(words.empty());
  EXPECT_EQ(s.object->transform.parent(), &f.kontrol->transform);
  EXPECT_NEAR(s.object->transform.position().x, kStart.x, 1e-5);
  EXPECT_NEAR(s.object->transform.position().y, kStart.y, 1e-5);
  EXPECT_EQ(f.world.state<game::sayi::Count>().topsayisi, 5);
  EXPECT_FALSE(s.panel->activeSelf());

  // Stuck, it turns with the ring.
  const Vec3 before = s.object->transform.position();
  f.frame();
  EXPECT_NE(s.object->transform.position(), before);
}

TEST(OyunKodlari, ForbiddenSurfaceEndsGameThenSticksThenShowsPanel) {
  field::FieldWorld f;
  Special s(f.world);
  f.frame();
  f.world.state<game::sayi::Count>().topsayisi = 4;
  engine::GameObject& wall = f.touched("halka");
  // Marks where the contact's own events begin. indexOf matches "active" events by object only,
  // not by whether it was shown or hidden, so an earlier event of the panel must not be in the
  // searched range.
  const size_t from = f.events().size();
  const auto words = f.during([&] { s.ball->onContactStart(wall); });
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "EndGame");
  EXPECT_EQ(s.object->transform.parent(), &wall.transform);
  EXPECT_NEAR(s.object->transform.position().y, kStart.y, 1e-5);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_EQ(f.world.state<game::sayi::Count>().topsayisi, 4);

  const auto all = f.events();
  const std::vector<nlohmann::json> events(all.begin() + static_cast<ptrdiff_t>(from), all.end());
  // A sound from "Controller" marks the end of the game in the trace; its index against the
  // panel's event gives the order of the two.
  const ptrdiff_t endGame = indexOf(events, "sound", "object", "Controller");
  const ptrdiff_t shown = indexOf(events, "active", "object", "Panel");
  // A missing sound would give -1, which would pass the order check below.
  ASSERT_GE(endGame, 0);
  ASSERT_GE(shown, 0);
  EXPECT_LT(endGame, shown);
}

TEST(OyunKodlari, OtherTagsDoNothing) {
  for (const std::string tag : {"engel", "top", "check", "Untagged"}) {
    SCOPED_TRACE(tag);
    field::FieldWorld f;
    Special s(f.world);
    f.frame();
    f.world.state<game::sayi::Count>().topsayisi = 4;
    engine::GameObject& other = f.touched(tag);
    const size_t from = f.events().size();
    s.ball->onContactStart(other);
    // An unchanged event count also rules out traced effects that the two checks below do not look
    // at.
    EXPECT_EQ(f.events().size(), from);
    EXPECT_EQ(s.object->transform.parent(), nullptr);
    EXPECT_EQ(f.world.state<game::sayi::Count>().topsayisi, 4);
  }
}

// The hook is called directly, so the exception reaches the test. It is thrown before the ball
// sticks and before the panel is shown, so both stay as creation left them.
TEST(OyunKodlari, WithoutControllerTheForbiddenContactStopsAtTheLookup) {
  SpecialWorld w;
  Special s(w.world);
  w.frame();
  engine::GameObject& wall = w.world.createObject("Wall");
  wall.tag = "halka";
  EXPECT_THROW(s.ball->onContactStart(wall), engine::LookupError);
  EXPECT_EQ(s.object->transform.parent(), nullptr);
  EXPECT_FALSE(s.panel->activeSelf());
}

}  // namespace
}  // namespace rs::test::special
