#include "game/levels/game_manager2.h"

#include "engine/scene/class_builder.h"
#include "game/field/launchers.h"
#include "game/levels/level_classes.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"
#include "game/vocabulary/text_format.h"
#include "platform/ads/advertising_manager.h"

namespace rs::game {

namespace {
// The countdown fails the level once it is this close to running out.
constexpr float kLastMoment = 0.2f;
}  // namespace

void GameManager2::onCreate() {
  balltype = store().readInt(key::kBalls);
  selectBall();
  ses1 = gameObject().getComponentShared<engine::AudioSource>();
  gm2 = true;
  scoreT2->setEnabled(false);
  sonskor = 10000.0f;
  leveltexti->setText(levelText());
  advertising().ShowBanner();
  advertising().LoadInterstitial();
  advertising().LoadRewardedVideo();
  oyunsonuekrani->setActive(false);
  leveltexti->setEnabled(true);
  failtexti->setEnabled(false);
  wontexti->setEnabled(false);
  if (timesUp) timesUp->setEnabled(false);
  death = store().readInt(key::kDeath);
  wonekrani->setActive(false);
  hideCaptions();
  rewarbutton->setActive(false);
  log("spawntop: " + std::to_string(spawntop->skor));
  if (store().readInt(key::kContinuePending) == 1) {
    spawntop->skor = store().readInt(key::kContinueCount);
    time = store().readFloat(key::kContinueTime) + 5.0f;
    frameCount = store().readFloat(key::kFailElapsedTimed);
  }
}

void GameManager2::onFrame() {
  settleWin();
  frameCountInt = roundHalfEven(frameCount);
  scoreShown_.show(*scoreT1, frameCount);
  // On the score's line, clear of the ring and its pins.
  const engine::Vec3 score = scoreT1->transform().position();
  timeT->transform().setPosition({score.x + 1.0f, score.y, 0.0f});
  finalScoreShown_.show(*scoreT2, sonskor - frameCount);
  timeShown_.show(*timeT, time);
  const float before = time;
  if (time > 0.0f && !timer) time -= deltaTime();
  if (time > 2.0f && time <= 3.0f) uc->setEnabled(true);
  if (time > 1.0f && time <= 2.0f) {
    uc->setEnabled(false);
    iki->setEnabled(true);
  }
  if (time > 0.0f && time <= 1.0f) {
    uc->setEnabled(false);
    iki->setEnabled(false);
    bir->setEnabled(true);
  }
  // A frame longer than the last moment can step from above it to below 0:
  // the countdown has run out all the same.
  const bool steppedOver = before > 0.0f && time <= 0.0f;
  if ((time > 0.0f && time < kLastMoment) || steppedOver) {
    bir->setEnabled(false);
    if (timesUp && !gameend && !winStands()) timesUp->setEnabled(true);
    EndGame();
  }
  if (death > 5) death = 1;
  if (!timer && time != 0.0f) {
    frameCount += 100.0f * deltaTime();
    if (frameCount >= 10000.0f) {
      EndGame();
      frameCount = 0.0f;
    }
  }
}

void GameManager2::hideCaptions() {
  uc->setEnabled(false);
  iki->setEnabled(false);
  bir->setEnabled(false);
}

void GameManager2::EndGame() {
  if (!admitFailure()) return;
  ses1->playOneShot(endvoice, 0.5f);
  log(endvoice.name + "ses caldi");
  if (gameend) return;
  stopPlay();
  countFailure();
  wontexti->setEnabled(false);
  animator->setTrigger(trigger::kEndScreen);
  gameend = true;
  oyunsonuekrani->setActive(true);
  leveltexti->setEnabled(false);
  failtexti->setEnabled(true);
  hideCaptions();
  store().writeInt(key::kFailedLevel, levelNumber());
  // No "Score = " on a failure: that is the score of a win.
  scoreT2->setEnabled(false);
  store().writeInt(key::kFailCount, findObjectOfType<SpawnTop>().skor);
  store().writeFloat(key::kFailTime, time);
  time = 0.0f;
  // The countdown and the count limit can end a level with no ball in
  // flight: then there is nothing to explode.
  if (engine::GameObject* ball = tryFindWithTag(tag::kTimedBall)) {
    explodeAt(*ball, ball->transform.rotation());
  }
  placeFailureTexts();
  hideLauncher();
  showBestScore();
  isFail = true;
  store().writeFloat(key::kFailElapsedTimed, frameCount);
  destroyAllTagged(tag::kTimedBall);
  fireOnRing(trigger::kRingBreak);
}

void GameManager2::wingame() {
  if (!beginWin()) return;
  // The Next button and the recorded score wait until the win stands.
  wonekrani->setActive(winStands());
  scoreT2->setEnabled(true);
  wontexti->setEnabled(true);
  hideCaptions();
  if (winStands()) animator->setTrigger(trigger::kWinScreen);
  time = 4.0f;
  placeWinScore();
  if (wontexti->isEnabled()) failtexti->setEnabled(false);
  gm2 = false;
  fireOnRing(trigger::kRingWin);
  hideLauncher();
  // A win reported by the launcher itself sets no timer: without this the
  // countdown would run on from 4 s and fail a level already won.
  timer = true;
}

void registerGameManager2(engine::Registry& registry) {
  engine::registerClass<GameManager2>(registry, [](auto& b) {
    describeLevelControllerFields(b);
    b.field("time", &GameManager2::time)
        .field("timeT", &GameManager2::timeT)
        .field("uc", &GameManager2::uc)
        .field("iki", &GameManager2::iki)
        .field("bir", &GameManager2::bir)
        .field("timesUp", &GameManager2::timesUp)
        .field("totalScore1", &GameManager2::totalScore1)
        .field("totalScore2", &GameManager2::totalScore2)
        .field("gm2", &GameManager2::gm2)
        .operation("toplamScore", &GameManager2::toplamScore);
  });
}

}  // namespace rs::game
