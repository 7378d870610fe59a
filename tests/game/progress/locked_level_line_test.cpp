// A click on a locked level of the shipped menu says why it is locked: a line
// naming the levels to finish, in the locked-level message's place, gone
// after a few seconds or at the next press, and clear of every other text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/text.h"
#include "engine/scene/content.h"
#include "game/progress/locked_level_notice.h"
#include "render/drawn_layout.h"
#include "render/hit_test.h"
#include "tests/kit/classes.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(RS_SOURCE_DIR) / "content";

// The menu of a save holding these grades, played by `script` (the
// first-visit panel closed first).
std::unique_ptr<TestSession> menu(const std::vector<std::pair<const char*, int32_t>>& grades,
                                  const std::string& script) {
  // Opened once: reading the hundred scenes is the slow part of a start.
  static const auto content = engine::Content::open(kShipped, gameClasses());
  game::SessionOptions options;
  options.content = content;
  auto s = std::make_unique<TestSession>(std::move(options));
  for (const auto& [key, grade] : grades) s->store().setInt(key, grade);
  s->session().useScript("0.2 click Info/Panel/Close\n" + script, "menu");
  s->load(0);
  return s;
}

engine::Text& line(TestSession& s) {
  for (const auto& o : s.world().objects()) {
    if (o->name == "ClosedLevel") return o->requireComponent<engine::Text>();
  }
  throw std::runtime_error("the menu has no ClosedLevel text");
}

bool shown(TestSession& s) {
  engine::Text& t = line(s);
  return t.isEnabled() && t.gameObject().activeInHierarchy() && !t.text().empty();
}

struct LineCase {
  const char* name;
  std::vector<std::pair<const char*, int32_t>> grades;
  const char* button;
  const char* expected;  // nullptr: no line
};

TEST(LockedLevelLine, NamesTheLevelsToFinish) {
  const LineCase cases[] = {
      {"fresh save, level 2", {}, "2", "Finish level 1 to open level 2"},
      {"fresh save, level 5", {}, "5", "Finish levels 1 to 4 to open level 5"},
      // Levels 1 and 2 won, 3 open: 3 is where the player stands.
      {"3 open, level 7",
       {{"1", 4}, {"2", 2}, {"3", 1}},
       "7",
       "Finish levels 3 to 6 to open level 7"},
      {"3 open, level 4", {{"1", 4}, {"2", 2}, {"3", 1}}, "4", "Finish level 3 to open level 4"},
      // A won level whose next one was never opened: the next one is due.
      {"2 won, 3 never opened", {{"2", 3}}, "9", "Finish levels 3 to 8 to open level 9"},
      {"the last level", {}, "100", "Finish levels 1 to 99 to open level 100"},
      // An open level's click loads it and says nothing.
      {"an open level", {{"6", 1}}, "6", nullptr},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = menu(c.grades, std::string("0.5 click Levels/") + c.button + "\n");
    s->seconds(0.7);
    if (c.expected) {
      EXPECT_TRUE(shown(*s));
      EXPECT_EQ(line(*s).text(), c.expected);
      EXPECT_TRUE(s->events("scene_load", "name", c.button).empty()) << "a locked level opened";
    } else {
      EXPECT_FALSE(s->events("scene_load", "name", c.button).empty());
    }
    EXPECT_TRUE(s->events("error").empty());
  }
}

TEST(LockedLevelLine, LeavesAfterAFewSecondsOrAtTheNextPress) {
  {
    auto s = menu({}, "0.5 click Levels/3\n");
    s->seconds(3.4);
    EXPECT_TRUE(shown(*s)) << "gone before it could be read twice";
    s->seconds(0.3);
    EXPECT_FALSE(shown(*s));
  }
  {
    auto s = menu({}, "0.5 click Levels/3\n1.0 use\n");
    s->seconds(0.9);
    EXPECT_TRUE(shown(*s));
    s->seconds(0.2);
    EXPECT_FALSE(shown(*s)) << "the next press leaves it up";
  }
  {
    // A second locked click takes the place; the first one's timer leaves it.
    auto s = menu({}, "0.5 click Levels/3\n2.5 click Levels/8\n");
    s->seconds(3.7);
    EXPECT_TRUE(shown(*s));
    EXPECT_EQ(line(*s).text(), "Finish levels 1 to 7 to open level 8");
    s->seconds(2.0);
    EXPECT_FALSE(shown(*s));
  }
}

TEST(LockedLevelLine, TheLevelSelectMessageOutlivesAnEarlierLine) {
  // The typed request's message keeps its own 1.5 s, not the line's timer
  // nor a press.
  auto s = menu({}, "0.5 click Levels/3\n1.0 type LevelField 9\n1.0 submit LevelField\n2.0 use\n");
  s->seconds(1.3);
  EXPECT_EQ(line(*s).text(), "You can play level  0  or less");
  s->seconds(1.0);
  EXPECT_TRUE(shown(*s));
  s->seconds(0.4);
  EXPECT_FALSE(shown(*s));
}

TEST(LockedLevelLine, StandsClearOfEveryOtherTextAndButton) {
  // The longest line the menu can show.
  auto s = menu({}, "0.5 click Levels/100\n");
  s->seconds(0.7);
  ASSERT_TRUE(shown(*s));
  const render::DrawnLayout layout = render::drawnLayout(s->world(), kShipped);
  const render::DrawnItem* mine = nullptr;
  for (const auto& i : layout.items) {
    if (i.kind == render::DrawnItem::Kind::Text && i.object == "ClosedLevel") mine = &i;
  }
  ASSERT_NE(mine, nullptr);
  const auto& r = mine->rect;
  const auto& f = layout.field;
  EXPECT_TRUE(r.x >= f.x && r.y >= f.y && r.x + r.width <= f.x + f.width &&
              r.y + r.height <= f.y + f.height)
      << "the line leaves the view";
  // Readable at the window's default size: letters of at least 14 pixels.
  EXPECT_GE(r.height, 14.0f);
  for (const auto& i : layout.items) {
    if (&i == mine || i.kind == render::DrawnItem::Kind::Sprite || i.rect.width <= 0.0f) continue;
    const auto& o = i.rect;
    const bool meets = r.x + 1 < o.x + o.width && o.x + 1 < r.x + r.width &&
                       r.y + 1 < o.y + o.height && o.y + 1 < r.y + r.height;
    EXPECT_FALSE(meets) << "the line overlaps \"" << i.object << "\"";
  }
}

TEST(LockedLevelLine, AWindowPressLandsOnALockedButtonOnly) {
  // A shut button that answers a refused click takes the press; any other
  // shut button leaves it to the field, as before.
  auto s = menu({}, "");
  s->seconds(0.3);
  engine::GameObject* two = nullptr;
  for (const auto& o : s->world().objects()) {
    if (o->path() == "Levels/2") two = o.get();
  }
  ASSERT_NE(two, nullptr);
  auto& button = two->requireComponent<engine::Button>();
  ASSERT_FALSE(button.interactable);
  const engine::Vec2 at = two->transform.position().xy();
  EXPECT_EQ(render::buttonAt(s->world(), at), &button);
  button.answersRefusal = false;
  EXPECT_EQ(render::buttonAt(s->world(), at), nullptr);
}

}  // namespace
}  // namespace rs::test
