#pragma once

#include <cstdint>

#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// How one launcher variant differs from the plain launcher.
struct LauncherRow {
  enum class Launch {
    CountAtLeastOne,  // a ball for every press while the count is 1 or more
    CountExactlyTwo,  // only while the count is exactly 2
    FollowsMain,      // empties itself when the scene's SpawnTop is empty
  };
  bool logsStart = true;         // creation writes "SpawnTop start" and clears bar2
  bool showsCount = true;        // the frame step writes the count text
  bool barReportsTimed = false;  // `bar` reports the win to the timed controller
  Launch launch = Launch::CountAtLeastOne;
  bool hidesSpriteOnLast = true;     // the launch made with a count of 1 hides the sprite
  bool countsEnteringBalls = false;  // a ball entering the trigger area lowers the count
  bool seesTimedBalls = true;        // a timed ball entering sets bar2
};

// The launcher: on every press of "Use" it copies its ball template, shows how
// many balls remain to be counted, and reports the win once the count is 0.
class Launcher : public GameComponent {
 public:
  engine::TemplateRef topPrefab;
  engine::Ref<engine::GameObject> engel;
  bool bar = false;
  bool kombo = false;
  int32_t skor = 0;
  engine::Ref<engine::Text> sayitexti;
  bool bar2 = false;
  int32_t tikSayisi = 0;

  void onCreate() override;
  void onFrame() override;
  void onContactStart(engine::GameObject& other) override;

  virtual const LauncherRow& row() const = 0;

 private:
  void Spawnobje();
  void copyBall();
};

class SpawnTop final : public Launcher {
  RS_COMPONENT(SpawnTop)
 public:
  const LauncherRow& row() const override;
};

class SpawnTopGM2 final : public Launcher {
  RS_COMPONENT(SpawnTopGM2)
 public:
  const LauncherRow& row() const override;
};

class SpawnTopRed final : public Launcher {
  RS_COMPONENT(SpawnTopRed)
 public:
  const LauncherRow& row() const override;
};

class SpawnTopSayisiz final : public Launcher {
  RS_COMPONENT(SpawnTopSayisiz)
 public:
  const LauncherRow& row() const override;
};

}  // namespace rs::game
