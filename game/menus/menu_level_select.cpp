// The level-select side of the menu controller: the level limit from the
// store, opening a level by number within it, the locked-level message and its
// timer, the two access codes, and opening without a limit after sign-in.
#include "engine/routine/routine.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"
#include "game/menus/menu_classes.h"
#include "game/menus/menu_controller.h"
#include "game/progress/level_number.h"
#include "game/services/sign_in.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {

constexpr const char* kUnlockAllKey = "levelselect.unlockAllCode";
constexpr const char* kUnlockAllDefault = "480372093";
constexpr const char* kRestoreKey = "levelselect.restoreCode";
constexpr const char* kRestoreDefault = "730486154";
constexpr int32_t kEveryLevel = 100;
constexpr double kMessageSeconds = 1.5;
// Long enough to read a short line twice.
constexpr double kLockedLineSeconds = 3.0;

}  // namespace

void declareLevelSelectSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare(kUnlockAllKey, Kind::Text, kUnlockAllDefault,
                 "level select: the text that lifts the level limit to 100 until "
                 "the menu is left");
  schema.declare(kRestoreKey, Kind::Text, kRestoreDefault,
                 "level select: the text that sets the level limit back to the "
                 "stored one");
}

void nextlevel::onCreate() {
  if (levelNumber() == kMenuScene) closedLevelText->setEnabled(false);
  showSoundState();
  markSkin(store().readInt(key::kBalls));
  levelyukle = store().readInt(key::kNextLevel);
  log("yuklu level  adi " + std::to_string(store().readInt(key::kNextLevel)));
  reklamgosterildi = false;
}

void nextlevel::LevelSelect(const std::string& bolum_ismi) {
  const auto requested = parseLevelNumber(bolum_ismi);
  if (!requested) {
    log("LevelSelect: \"" + bolum_ismi + "\" is not a 32-bit whole number; nothing opens");
    return;
  }
  // The text itself names the scene, not the number read from it.
  if (levelyukle >= *requested) loadScene(bolum_ismi);
  if (levelyukle < *requested) {
    lockedLine_ = 0;  // this message takes the locked line's place
    closedLevelText->setEnabled(true);
    closedLevelText->setText("You can play level  " + std::to_string(levelyukle) + "  or less");
  }
  if (bolum_ismi == settings().getText(kUnlockAllKey)) {
    levelyukle = kEveryLevel;
  }
  if (bolum_ismi == settings().getText(kRestoreKey)) {
    levelyukle = store().readInt(key::kNextLevel);
  }
  // A timer of its own for every request: an earlier one may hide a later message.
  startRoutine(WrongText(), routine::kHideWrongText);
}

engine::Routine nextlevel::WrongText() {
  co_await engine::waitSeconds(kMessageSeconds);
  if (levelNumber() == kMenuScene) closedLevelText->setEnabled(false);
}

void nextlevel::showLockedLine(const std::string& line) {
  if (!closedLevelText) return;
  closedLevelText->setEnabled(true);
  closedLevelText->setText(line);
  lockedLine_ = ++lockedLinesShown_;
  lockedLineFrame_ = frameCount();
  startRoutine(HideLockedLine(lockedLine_, line));
}

engine::Routine nextlevel::HideLockedLine(int32_t shown, std::string line) {
  co_await engine::waitSeconds(kLockedLineSeconds);
  // A later line or the level-select message has taken the place since.
  if (lockedLine_ == shown && closedLevelText->text() == line) hideLockedLine();
}

void nextlevel::hideLockedLine() {
  lockedLine_ = 0;
  if (closedLevelText) closedLevelText->setEnabled(false);
}

void nextlevel::onFrame() {
  if (lockedLine_ == 0) return;
  // The press that showed the line is not the next one.
  if (frameCount() == lockedLineFrame_) return;
  if (input().usePressed || input().pointerPressed[0]) hideLockedLine();
}

void nextlevel::bolum_ac(const std::string& bolum_ismi) {
  loadScene(bolum_ismi);
  store().writeInt(key::kContinuePending, 0);
  signInUnlessSignedIn(reach(), signInCallback());
}

namespace {
// The sign-in answer of one world, kept in that world.
struct SignInAnswer {
  std::function<void(bool)> callback;
};
}  // namespace

const std::function<void(bool)>& nextlevel::signInCallback() {
  SignInAnswer& answer = worldState<SignInAnswer>();
  // It names no scene object, so it may answer after the menu is gone.
  if (!answer.callback) {
    answer.callback = [world = reach()](bool success) {
      world.log(success ? "Login Sucess" : "Login failed");
    };
  }
  return answer.callback;
}

}  // namespace rs::game
