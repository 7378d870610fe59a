// The menu's "How to play seen" flag lives in the records; an older save's key comes along once.
#include <gtest/gtest.h>

#include <optional>

#include "game/menus/intro_image.h"
#include "game/vocabulary/stored_keys.h"
#include "tests/game/menus/menu_run.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

using Record = engine::KeyValueStore::Record;

bool panelShown(LevelWorld& menu) {
  for (const auto& o : menu.world().objects()) {
    if (o->name == "InfoBody") return o->activeSelf();
  }
  ADD_FAILURE() << "no InfoBody in the menu";
  return false;
}

struct FlagCase {
  const char* name;
  std::optional<int32_t> oldKey;     // "rehber" in the save before the menu shows
  std::optional<int64_t> seenBefore;  // the record before the menu shows
  bool panel;                         // How to play shows
  int64_t seenAfter;
};

TEST(HowToPlayFlag, IsARecordAndAnOlderSavesKeyIsCarriedOnce) {
  const FlagCase cases[] = {
      {"fresh save", std::nullopt, std::nullopt, true, 1},
      {"older save, seen", 1, std::nullopt, false, 1},
      {"older save, not seen", 0, std::nullopt, true, 1},
      // The record wins over a key an older build may still have written.
      {"record and key disagree", 1, 0, true, 1},
      {"record only", std::nullopt, 1, false, 1},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld menu(menuFixture());
    if (c.oldKey) menu.store().setInt(game::key::kHowToPlaySeenBefore, *c.oldKey);
    if (c.seenBefore) {
      menu.store().setRecord(game::record::kMenu, game::record::kHowToPlay,
                             {{game::record::kSeen, *c.seenBefore}});
    }
    menu.load(0);
    menu.frames(1);
    EXPECT_EQ(panelShown(menu), c.panel);
    EXPECT_EQ(menu.store().record(game::record::kMenu, game::record::kHowToPlay),
              (Record{{game::record::kSeen, c.seenAfter}}));
    // The old key is read, never written.
    EXPECT_TRUE(menu.writes(game::key::kHowToPlaySeenBefore).empty());

    // Once carried, the record alone decides: the next visit shows nothing and writes nothing.
    const size_t before = menu.events("record").size();
    menu.load(0);
    menu.frames(1);
    EXPECT_FALSE(panelShown(menu));
    EXPECT_EQ(menu.events("record").size(), before);
  }
}

}  // namespace
}  // namespace rs::test
