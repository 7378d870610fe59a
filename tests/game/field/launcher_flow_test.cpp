// Launchers in play: real balls flying through a check line or entering the
// launcher's own trigger area.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_world.h"

namespace rs::test::field {
namespace {

// A flying mantik1 ball tagged "top", as a level's template makes it.
engine::TemplateRef flyingBall(FieldWorld& f) {
  std::weak_ptr<engine::GameObject> ring = f.ring->shared_from_this();
  return std::make_shared<CodeTemplate>("Ball", [ring] {
    auto o = std::make_shared<engine::GameObject>("Ball");
    o->tag = "top";
    o->addComponent<engine::CircleCollider2D>().radius = 0.1f;
    o->addComponent<engine::Rigidbody2D>();
    o->addComponent<engine::AudioSource>();
    auto& ball = o->addComponent<game::mantik1>();
    ball.rb = o->getComponentShared<engine::Rigidbody2D>();
    ball.halka = engine::Ref<engine::GameObject>(ring.lock());
    return std::vector<std::shared_ptr<engine::GameObject>>{o};
  });
}

TEST(LauncherFlow, FivePressesAtThreeCountDownToMinusTwo) {
  FieldWorld f({.count = 3});
  engine::GameObject& line = f.world.createObject("CheckLine");
  line.tag = "check";
  line.transform.localPosition = {0.0f, 3.0f, 0.0f};
  line.addComponent<engine::BoxCollider2D>().size = {9.0f, 0.3f};
  f.launcher->topPrefab = flyingBall(f);
  f.frame();
  // Five presses 0.05 s apart, all before the first ball reaches the line; the
  // balls fly a unit apart, so that each crosses it in a physics step of its own.
  for (int i = 0; i < 15; ++i) f.frame(i % 3 == 0);
  EXPECT_EQ(f.count("instantiate"), 5);
  EXPECT_EQ(f.launcher->skor, 3) << "a launch does not lower the count";
  std::vector<int32_t> seen{f.launcher->skor};
  for (int i = 0; i < 40; ++i) {
    f.frame();
    if (f.launcher->skor != seen.back()) seen.push_back(f.launcher->skor);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 2, 1, 0, -1, -2}));
  // The third ball found the count at 0 and reported the win; the two after it
  // pushed the count below 0, where it never reports again. With those two
  // still in flight the win does not stand yet: nothing is stored.
  size_t reports = 0;
  for (const auto& e : f.events("trigger")) {
    if (e["object"] == "Ring" && e["trigger"] == "windurum") ++reports;
  }
  EXPECT_EQ(reports, 1u);
  EXPECT_TRUE(f.writes("yuklulevel").empty());
  const auto skore = f.writes("skore");
  ASSERT_EQ(skore.size(), 5u);
  for (const auto& w : skore) EXPECT_EQ(w["value"], 3);
  EXPECT_EQ(f.count("error"), 0) << f.run.trace().text();
}

TEST(LauncherFlow, ThePressAtOneHidesTheSpriteWhileTheTextStillShowsOne) {
  FieldWorld f({.count = 1});
  f.frame();
  EXPECT_TRUE(f.launcherSprite->isEnabled());
  f.frame(true);
  EXPECT_EQ(f.count("instantiate"), 1);
  EXPECT_FALSE(f.launcherSprite->isEnabled());
  EXPECT_EQ(f.countText->text(), "1");
  f.frames(3);
  EXPECT_EQ(f.countText->text(), "1");
  EXPECT_EQ(f.launcher->skor, 1);
}

TEST(LauncherFlow, EmptyFromTheStartItNeverLaunchesNorReports) {
  FieldWorld f({.classic = true, .timed = true, .count = 0});
  for (int i = 0; i < 120; ++i) f.frame(i % 10 == 5);
  EXPECT_EQ(f.count("instantiate"), 0);
  EXPECT_TRUE(f.writes("skore").empty());
  EXPECT_TRUE(f.writes("yuklulevel").empty());
  EXPECT_FALSE(f.launcher->bar);
  EXPECT_TRUE(f.classic->gm1);
  EXPECT_TRUE(f.timed->gm2);
  EXPECT_EQ(f.countText->text(), "0");
}

TEST(LauncherFlow, RedLauncherAtTwoLaunchesOneBallThenNothing) {
  FieldWorld f;
  f.frame();
  f.launcher->setEnabled(false);
  game::Launcher& red = addLauncher(f, "SpawnTopRed");
  red.gameObject().addComponent<engine::CircleCollider2D>().radius = 0.5f;
  red.skor = 2;
  red.topPrefab = std::make_shared<CodeTemplate>("Ball", [] {
    auto o = std::make_shared<engine::GameObject>("Ball");
    o->tag = "top";
    o->addComponent<engine::CircleCollider2D>().radius = 0.2f;
    o->addComponent<engine::Rigidbody2D>();
    return std::vector<std::shared_ptr<engine::GameObject>>{o};
  });
  f.frame();
  f.frame(true);
  EXPECT_EQ(f.count("instantiate"), 1);
  // The ball starts inside the launcher's area: its entry lowers the count.
  f.frames(3);
  EXPECT_EQ(red.skor, 1);
  EXPECT_TRUE(red.bar);
  for (int i = 0; i < 3; ++i) f.frame(true);
  EXPECT_EQ(f.count("instantiate"), 1);
  EXPECT_EQ(red.skor, 1);
  ASSERT_EQ(f.writes("skore").size(), 1u);
  EXPECT_EQ(f.writes("skore")[0]["value"], 2);
  EXPECT_TRUE(red.gameObject().getComponent<engine::SpriteRenderer>()->isEnabled());
}

}  // namespace
}  // namespace rs::test::field
