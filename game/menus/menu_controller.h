#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "game/progress/locked_level_notice.h"
#include "game/vocabulary/game_component.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

// The menu controller (nextlevel to scenes) of the menu scene and of the
// levels' end and win screens. Its level-select side (the level limit,
// opening by number, the locked-level message, the access codes, opening with
// sign-in) lives in menu_level_select.cpp; its button actions (next level,
// restart, continue, quit, mute, links, ball skins) in menu_actions.cpp.
class nextlevel final : public GameComponent, public LockedLevelNotice {
  RS_COMPONENT(nextlevel)
 public:
  int32_t levelyukle = 0;  // the level limit; never written back to the store
  int32_t sonLevel = 0;
  int32_t acilanLeveller = 0;
  engine::Ref<engine::Image> muteOff;
  engine::Ref<engine::Text> closedLevelText;

  void onCreate() override;

  // Level select.
  void LevelSelect(const std::string& bolum_ismi);
  void bolum_ac(const std::string& bolum_ismi);
  // A locked level's line, in the locked-level message's place: it leaves
  // after a few seconds or at the next press.
  void showLockedLine(const std::string& line) override;
  void onFrame() override;

  // Menu and end-screen actions.
  void ButtonClick();
  void reStart();
  void ContinueGame();
  void EXitGame();
  void Mute();
  void showSoundState();
  void LinkeYonlendir();
  void İosLinki();
  void Instagram();
  // The ball skin for the next level start (see kSkins).
  template <int32_t Skin>
  void selectSkin() {
    store().writeInt(key::kBalls, Skin);
    markSkin(Skin);
  }
  // One mark a skin of the menu, in the skins' order: the chosen one shows.
  std::vector<engine::Ref<engine::GameObject>> skinMarks;
  void markSkin(int32_t skin);
  void totalScore() {}
  void Adgoster() {}
  void Devam(const std::string& /*bolum*/) {}
  // Bound to an advertising event with a sender and its arguments, which
  // scenes cannot pass; it does nothing with them.
  void YeniReklamAl() {}

 private:
  // The sign-in answer: made on first use, kept for the whole run.
  const std::function<void(bool)>& signInCallback();
  engine::Routine WrongText();
  engine::Routine HideLockedLine(int32_t shown, std::string line);
  void hideLockedLine();
  void openLinkSetting(const char* key);

  bool finished = false;
  bool reklamgosterildi = false;
  int32_t altin = 0;
  // Which locked line is up (0: none), so that an old timer leaves a newer one.
  int32_t lockedLine_ = 0;
  int32_t lockedLinesShown_ = 0;
  int64_t lockedLineFrame_ = 0;
};

}  // namespace rs::game
