#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/media/animator.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/text.h"
#include "game/field/balls.h"
#include "game/field/launchers.h"
#include "game/field/rings.h"
#include "game/vocabulary/game_component.h"
#include "game/vocabulary/level_outcome.h"

namespace rs::game {

// The outline the classic and the timed level controller share: their common
// fields and the steps both sequences are made of. Each controller orders the
// steps its own way.
class LevelController : public GameComponent, public virtual LevelOutcome {
 public:
  int32_t balltype = 0;
  std::vector<engine::Ref<engine::GameObject>> ballSpecs;
  bool timer = false;
  bool isFail = false;
  engine::Ref<Rotator> halka;
  engine::Ref<Rotator> halka2;
  engine::Ref<Rotator> halka3;
  engine::Ref<SpawnTop> spawntop;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> oyunsonuekrani;
  engine::Ref<engine::GameObject> wonekrani;
  engine::Ref<engine::Text> leveltexti;
  engine::Ref<engine::Text> failtexti;
  engine::Ref<engine::Text> wontexti;
  engine::Ref<engine::Text> scoreT1;
  engine::Ref<engine::Text> scoreT2;
  engine::Ref<engine::GameObject> rewarbutton;
  engine::TemplateRef patla;
  int32_t death = 0;
  float frameCount = 0.0f;
  float sonskor = 0.0f;
  int32_t frameCountInt = 0;
  engine::Ref<engine::Text> bestScore;
  engine::Ref<engine::AudioSource> ses1;
  engine::AudioClip endvoice;
  std::string levelMode = "numbered";  // a generated level's mode: "daily", "endless"
  std::string levelCaption;            // what a generated level's HUD shows for its number

  void stopTimer() override { timer = true; }
  int32_t roundedCount() const override { return frameCountInt; }

  // What makes a win last (the stored advance, the score and grade, the next
  // level or the Next button) waits until it stands: the last ball may still
  // meet a pin after the check line has counted it.
  bool winStands() const { return winStood_; }

  void selectBall();
  void SetScore(int32_t s);
  void OnAddScoreToLeaderBorad() {}

 protected:
  // Steps both sequences use.
  void stopPlay();  // rings and launcher switched off
  // The start of every win report: false when the run has failed, which no
  // later report turns into a win. Otherwise the rings and the launcher stop
  // and the level text goes; once no launched ball is in flight the win
  // stands and the next level is stored.
  bool beginWin();
  // From the frame step: a reported win whose last ball has since gone
  // without a report of its own stands now.
  void settleWin();
  // Called first by the failure sequence: false once the win stands (a won
  // level stays won); otherwise a pending win gives way to the failure.
  bool admitFailure();
  void countFailure();       // "death" + 1, the interstitial and the continue button
  void showBestScore();      // "Best Score = " and the level score
  void placeFailureTexts();  // scoreT2 and bestScore on the ring's axis
  void placeWinScore();      // scoreT2 on the ring's axis, higher
  void hideLauncher();       // the scene's launcher: sprite and count text
  void fireOnRing(const char* trigger);
  void explodeAt(engine::GameObject& where, float rotation);
  void destroyAllTagged(const char* tag);
  std::string levelText() const { return "Level " + std::to_string(levelNumber()); }

  bool gameend = false;
  TaggedLookup ballLookup() const;
  bool winPending_ = false;
  bool winStood_ = false;
  float winReportedAt_ = 0.0f;
  engine::Vec2 position;
  std::vector<engine::GameObject*> destroyTop;
};

// Registers the fields both controllers have, under their scene names.
template <class B>
void describeLevelControllerFields(B& b) {
  b.field("balltype", &LevelController::balltype)
      .field("ballSpecs", &LevelController::ballSpecs)
      .field("timer", &LevelController::timer)
      .field("isFail", &LevelController::isFail)
      .field("halka", &LevelController::halka)
      .field("halka2", &LevelController::halka2)
      .field("halka3", &LevelController::halka3)
      .field("spawntop", &LevelController::spawntop)
      .field("animator", &LevelController::animator)
      .field("oyunsonuekrani", &LevelController::oyunsonuekrani)
      .field("wonekrani", &LevelController::wonekrani)
      .field("leveltexti", &LevelController::leveltexti)
      .field("failtexti", &LevelController::failtexti)
      .field("wontexti", &LevelController::wontexti)
      .field("scoreT1", &LevelController::scoreT1)
      .field("scoreT2", &LevelController::scoreT2)
      .field("rewarbutton", &LevelController::rewarbutton)
      .field("patla", &LevelController::patla)
      .field("death", &LevelController::death)
      .field("frameCount", &LevelController::frameCount)
      .field("sonskor", &LevelController::sonskor)
      .field("frameCountInt", &LevelController::frameCountInt)
      .field("bestScore", &LevelController::bestScore)
      .field("endvoice", &LevelController::endvoice)
      .field("levelMode", &LevelController::levelMode)
      .field("levelCaption", &LevelController::levelCaption)
      .operation("selectBall", &LevelController::selectBall)
      .operation("EndGame", &LevelController::EndGame)
      .operation("wingame", &LevelController::wingame)
      .operation("OnAddScoreToLeaderBorad", &LevelController::OnAddScoreToLeaderBorad);
}

}  // namespace rs::game
