// The shipped menu marks what the player needs to see: a padlock on every
// locked level, and a ring on the chosen skin that follows a new choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/text.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

bool active(LevelWorld& menu, const std::string& path) {
  for (const auto& o : menu.world().objects()) {
    if (o->path() == path) return o->activeInHierarchy();
  }
  ADD_FAILURE() << "no " << path;
  return false;
}

std::string shippedContent() {
  return (std::filesystem::path(RS_SOURCE_DIR) / "content").string();
}

TEST(MenuMarks, LockedLevelsShowAPadlock) {
  LevelWorld menu(shippedContent());
  menu.store().setInt("1", 3);  // won with two stars
  menu.store().setInt("2", 1);  // open
  menu.load(0);
  menu.frames(1);
  EXPECT_FALSE(active(menu, "Levels/1/Lock"));
  EXPECT_FALSE(active(menu, "Levels/2/Lock"));
  EXPECT_TRUE(active(menu, "Levels/3/Lock"));
  EXPECT_TRUE(active(menu, "Levels/100/Lock"));
  EXPECT_TRUE(active(menu, "Levels/1/Star2"));
  EXPECT_FALSE(active(menu, "Levels/1/Star3"));
}

TEST(MenuMarks, TheChosenSkinWearsARing) {
  LevelWorld menu(shippedContent());
  menu.store().setInt("balls", 3);
  menu.load(0);
  menu.frames(1);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(active(menu, "Skins/Skin" + std::to_string(k) + "/Chosen"), k == 3) << k;
  }
  menu.world().findByName("Skin5")->requireComponent<engine::Button>().click();
  menu.frames(1);
  EXPECT_EQ(menu.store().getInt("balls"), 5);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(active(menu, "Skins/Skin" + std::to_string(k) + "/Chosen"), k == 5) << k;
  }
}

}  // namespace
}  // namespace rs::test
