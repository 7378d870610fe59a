#include "game/levels/game_manager.h"

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/scene/class_builder.h"
#include "game/field/launchers.h"
#include "game/levels/level_classes.h"
#include "game/progress/score_store.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"
#include "game/vocabulary/text_format.h"
#include "platform/ads/advertising_manager.h"

namespace rs::game {

void GameManager::onCreate() {
  balltype = store().readInt(key::kBalls);
  log(std::to_string(balltype) + "******///////////////////");
  selectBall();
  ses1 = gameObject().getComponentShared<engine::AudioSource>();
  gm1 = true;
  scoreT2->setEnabled(false);
  sonskor = 10000.0f;
  leveltexti->setText(levelText());
  advertising().ShowBanner();
  rewarbutton->setActive(false);
  oyunsonuekrani->setActive(false);
  leveltexti->setEnabled(true);
  failtexti->setEnabled(false);
  wontexti->setEnabled(false);
  wonekrani->setActive(false);
  advertising().LoadInterstitial();
  advertising().LoadRewardedVideo();
  death = store().readInt(key::kDeath);
  if (store().readInt(key::kContinuePending) == 1) {
    spawntop->skor = store().readInt(key::kContinueCount);
    frameCount = store().readFloat(key::kFailElapsed);
    mevcutLevel = store().readInt(key::kFailedLevel);
    log("mebvcut lebel = " + std::to_string(mevcutLevel));
    // The failed level is reached once: loading it again from its own start
    // would repeat forever, since nothing on this path clears "devammi".
    if (mevcutLevel != levelNumber()) loadScene(mevcutLevel);
  } else {
    frameCount = 0.0f;
  }
  device().setTargetFrameRate(60);
}

void GameManager::onFrame() {
  settleWin();
  skipToNextLevelOnTap();
  frameCountInt = roundHalfEven(frameCount);
  if (death > 5) death = 1;
  elapsedShown_.show(*scoreT1, frameCount);
  scoreShown_.show(*scoreT2, sonskor - frameCount);
  if (timer) return;
  frameCount += 100.0f * deltaTime();
  if (frameCount >= 10000.0f) {
    EndGame();
    frameCount = 0.0f;
  }
}

void GameManager::EndGame() {
  if (!admitFailure()) return;
  ses1->playOneShot(endvoice, 0.3f);
  if (gameend) return;
  stopPlay();
  countFailure();
  animator->setTrigger(trigger::kEndScreen);
  gameend = true;
  oyunsonuekrani->setActive(true);
  // With no ball in flight (the 100 s end) there is nothing to explode; the
  // rest of the sequence still stores what a continue needs.
  engine::GameObject* ball = tryFindWithTag(tag::kBall);
  engine::GameObject* surface = tryFindWithTag(tag::kForbidden);
  if (ball && surface) explodeAt(*ball, surface->transform.rotation());
  leveltexti->setEnabled(false);
  failtexti->setEnabled(true);
  if (ball) destroy(*ball);
  if (engine::GameObject* small = findByName(object::kSmallBallClone)) destroy(*small);
  // No "Score = " on a failure: that is the score of a win.
  wontexti->setEnabled(false);
  scoreT2->setEnabled(false);
  SpawnTop& launcher = findObjectOfType<SpawnTop>();
  if (auto* sprite = launcher.gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->setEnabled(false);
  }
  store().writeInt(key::kFailedLevel, levelNumber());
  store().writeInt(key::kFailCount, launcher.skor);
  placeFailureTexts();
  showBestScore();
  isFail = true;
  store().writeFloat(key::kFailElapsed, frameCount);
  destroyAllTagged(tag::kBall);
  launcher.sayitexti->setEnabled(false);
  fireOnRing(trigger::kRingBreak);
}

void GameManager::wingame() {
  if (!beginWin()) return;
  findObjectOfType<SpawnTop>().sayitexti->setText("0");
  wonekrani->setActive(false);
  wontexti->setEnabled(true);
  // The win screen's animation records the score and the stars.
  if (winStands()) animator->setTrigger(trigger::kWinScreen);
  scoreT2->setEnabled(true);
  placeWinScore();
  hideLauncher();
  if (wontexti->isEnabled()) failtexti->setEnabled(false);
  gm1 = false;
  fireOnRing(trigger::kRingWin);
  if (winStands()) startRoutine(yenilevel(), routine::kNextLevel);
}

// A tap after the win has stood goes on to the next level at once instead of
// waiting out the 1.5 s; the tap of the frame in which it stood does not.
void GameManager::skipToNextLevelOnTap() {
  if (!winStands() || skipped_) return;
  // frameCount is the level's own elapsed-time count; this is the world's frame.
  const int64_t frame = engine::Component::frameCount();
  if (winStoodInFrame_ < 0) winStoodInFrame_ = frame;
  if (frame == winStoodInFrame_ || !input().usePressed) return;
  skipped_ = true;
  loadScene(store().readInt(key::kNextLevel));
}

engine::Routine GameManager::yenilevel() {
  co_await engine::waitSeconds(1.5);
  loadScene(store().readInt(key::kNextLevel));
}

void GameManager::toplamScore() {
  // Each use finds the score store anew; the block totals are summed before
  // they are worked out again, so toplamSkor trails them by one call.
  auto scores = [this]() -> a1& { return findObjectOfType<a1>(); };
  scores().TotalScore = 0;
  for (size_t k = 1; k < scores().Scoreoflevel.size(); ++k) {
    scores().TotalScore = wrappingAdd(scores().TotalScore, scores().Scoreoflevel[k]);
  }
  int32_t blocks = 0;
  for (size_t j = 0; j < 10; ++j) blocks = wrappingAdd(blocks, engine::at(scores().skoptopla, j));
  toplamSkor = blocks;
  for (size_t j = 0; j < 10; ++j) {
    int32_t block = 0;
    for (size_t level = 10 * j + 1; level <= 10 * j + 10; ++level) {
      block = wrappingAdd(block, engine::at(scores().Scoreoflevel, level));
    }
    engine::at(scores().skoptopla, j) = block;
  }
}

void registerGameManager(engine::Registry& registry) {
  engine::registerClass<GameManager>(registry, [](auto& b) {
    describeLevelControllerFields(b);
    b.field("LeaderBoards", &GameManager::LeaderBoards)
        .field("gm1", &GameManager::gm1)
        .field("toplamSkor", &GameManager::toplamSkor)
        .operation("toplamScore", &GameManager::toplamScore);
  });
}

}  // namespace rs::game
