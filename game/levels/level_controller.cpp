#include "game/levels/level_controller.h"

#include "engine/media/sprite.h"
#include "game/field/ball_skin.h"
#include "game/field/balls.h"
#include "game/field/launchers.h"
#include "game/field/rings.h"
#include "game/generation/generator.h"
#include "game/progress/level_result.h"
#include "game/progress/score_store.h"
#include "game/vocabulary/generated_run.h"
#include "game/vocabulary/level_keys.h"
#include "game/vocabulary/stored_keys.h"
#include "platform/ads/advertising_manager.h"

namespace rs::game {

void LevelController::selectBall() {
  if (balltype < 0 || balltype >= kSkinCount) return;
  const auto k = static_cast<size_t>(balltype);
  if (balltype == 2) log("balltype 2 secildi");
  engine::at(ballSpecs, k)->setActive(true);
  for (size_t i = 0; i < k; ++i) engine::at(ballSpecs, i)->setActive(false);
  // Entries after the last skin the menu offers are left alone when it is chosen.
  if (balltype == kSkinCount - 1) return;
  for (size_t i = k + 1; i < ballSpecs.size(); ++i) ballSpecs[i]->setActive(false);
}

void LevelController::SetScore(int32_t s) {
  spawntop->skor = s;
}

void LevelController::enterLevel() {
  if (!generated()) return;
  if (!generation::modeFromName(levelMode)) {
    throw engine::LookupError("levelMode \"" + levelMode +
                              "\" is none of \"numbered\", \"daily\", \"endless\"");
  }
  // Also without a mode to play it (a proof's world): a generated level never writes the
  // numbered levels' progress.
  LevelKeys& keys = worldState<LevelKeys>();
  if (!keys.covers(levelNumber())) keys.begin(levelNumber(), levelMode);
  if (GeneratedRun* run = service<GeneratedRun>()) {
    run->levelStarted(store().readInt(key::kContinuePending) == 1);
  }
}

void LevelController::goOn() {
  if (!generated()) {
    loadScene(store().readInt(key::kNextLevel));
    return;
  }
  if (GeneratedRun* run = service<GeneratedRun>()) {
    // The player is told why nothing happens yet, as the menu tells them.
    if (!run->goOn()) {
      leveltexti->setText("Preparing...");
      leveltexti->setEnabled(true);
    }
  } else {
    // Without a mode (a proof's world) a generated level is where its world ends.
    log("a " + levelMode + " level has no mode to go on to");
  }
}

void LevelController::retryGenerated() {
  if (GeneratedRun* run = service<GeneratedRun>()) {
    run->restart();
  } else {
    loadScene(levelNumber());
  }
}

void LevelController::stopPlay() {
  halka->setEnabled(false);
  halka2->setEnabled(false);
  halka3->setEnabled(false);
  spawntop->setEnabled(false);
}

namespace {
// Longer than any ball takes from the check line to the ring: a ball still
// flying after this has gone astray and holds the win back no more.
constexpr float kLongestFlight = 3.0f;
}  // namespace

TaggedLookup LevelController::ballLookup() const {
  return [this](std::string_view t) { return findAllWithTag(t); };
}

bool LevelController::beginWin() {
  if (isFail) return false;
  winStood_ = winStood_ || !ballInFlight(ballLookup());
  if (!winStood_ && !winPending_) winReportedAt_ = time();
  winPending_ = !winStood_;
  stopPlay();
  leveltexti->setEnabled(false);
  if (!winStood_) return true;
  store().writeInt(key::kNextLevel, levelNumber() + 1);
  // A won level leaves no continue pending. Without this the next level would
  // start as the continued one: with its count, and sent back to it for ever.
  store().writeInt(key::kContinuePending, 0);
  reportWin();
  return true;
}

void LevelController::settleWin() {
  if (!winPending_ || isFail) return;
  if (ballInFlight(ballLookup()) && time() - winReportedAt_ < kLongestFlight) return;
  winStood_ = true;
  wingame();
}

bool LevelController::admitFailure() {
  if (winStood_) return false;
  winPending_ = false;
  return true;
}

void LevelController::reportWin() {
  GeneratedRun* run = generated() ? service<GeneratedRun>() : nullptr;
  if (!run || winReported_) return;
  winReported_ = true;
  const auto* result = tryFindObjectOfType<LevelResult>();
  const int32_t score = wrappingSub(10000, roundedCount());
  run->levelWon(roundedCount(), result ? result->starsFor(score) : 1);
}

void LevelController::countFailure() {
  ++death;
  if (death == 5) advertising().ShowInterstitial();
  GeneratedRun* run = generated() ? service<GeneratedRun>() : nullptr;
  const std::optional<bool> offered = run ? run->offersContinue() : std::nullopt;
  if (offered ? *offered : death == 4 || death == 2) rewarbutton->setActive(true);
  store().writeInt(key::kDeath, death);
  if (run) run->levelFailed();
}

void LevelController::showBestScore() {
  // A generated level's own score lasts only as long as the level: its best is its mode's.
  const GeneratedRun* run = generated() ? service<GeneratedRun>() : nullptr;
  const int32_t best = run ? run->bestScore() : store().readInt(key::levelScore(levelNumber()));
  bestScore->setText("Best Score = " + std::to_string(best));
}

// The end texts stand on the ring's axis, where the end panels centre them.
void LevelController::placeFailureTexts() {
  const float x = halka->transform().position().x;
  scoreT2->transform().setPosition({x, 1.4f, 0.0f});
  bestScore->transform().setPosition({x, 1.8f, 0.0f});
}

void LevelController::placeWinScore() {
  const float x = halka->transform().position().x;
  scoreT2->transform().setPosition({x, 1.8f, 0.0f});
}

void LevelController::hideLauncher() {
  SpawnTop& launcher = findObjectOfType<SpawnTop>();
  launcher.sayitexti->setEnabled(false);
  if (auto* sprite = launcher.gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->setEnabled(false);
  }
}

void LevelController::fireOnRing(const char* trigger) {
  findObjectOfType<Rotator>().anime->setTrigger(trigger);
}

void LevelController::explodeAt(engine::GameObject& where, float rotation) {
  if (!patla) throw engine::LookupError("no explosion template (patla)");
  instantiate(*patla, where.transform.position(), rotation);
}

void LevelController::destroyAllTagged(const char* tag) {
  destroyTop = findAllWithTag(tag);
  for (engine::GameObject* o : destroyTop) destroy(*o);
}

}  // namespace rs::game
