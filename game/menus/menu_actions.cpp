// The menu controller's button actions: next level, restart, continue, quit,
// mute, and the store and social links. The ball skins are in menu_controller.h.
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"
#include "game/levels/level_controller.h"
#include "game/menus/menu_classes.h"
#include "game/menus/menu_controller.h"
#include "game/vocabulary/stored_keys.h"
#include "platform/device/device.h"

namespace rs::game {

namespace {

// A build sets the addresses of its own pages; it has none until then.
constexpr const char* kStoreAKey = "links.storeA";
constexpr const char* kStoreBKey = "links.storeB";
constexpr const char* kSocialKey = "links.social";
constexpr const char* kNoLink = "";

}  // namespace

void declareLinkSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare(kStoreAKey, Kind::Text, kNoLink,
                 "the game's page in the first store it is sold in; empty: none");
  schema.declare(kStoreBKey, Kind::Text, kNoLink,
                 "the game's page in the second store it is sold in; empty: none");
  schema.declare(kSocialKey, Kind::Text, kNoLink, "the game's social page; empty: none");
}

void nextlevel::ButtonClick() {
  if (LevelController* level = generatedLevel()) {
    level->goOn();
    return;
  }
  // No limit: the end and win screens lead on whatever was won.
  const int32_t next = levelNumber() + 1;
  loadScene(next);
  store().writeInt(key::kContinuePending, 0);
  store().writeInt(key::kNextOpened, next);
}

// The end and win screens of a daily or endless level lead where its mode says.
LevelController* nextlevel::generatedLevel() const {
  auto* level = tryFindObjectOfType<LevelController>();
  return level && level->generated() ? level : nullptr;
}

void nextlevel::reStart() {
  if (LevelController* level = generatedLevel()) {
    level->retryGenerated();
    return;
  }
  loadScene(std::to_string(levelNumber()));
  store().writeInt(key::kContinuePending, 0);
}

void nextlevel::ContinueGame() {
  // The limit only picks the branch; the level opened is the stored one, also
  // after an access code has moved the limit.
  if (levelyukle >= 1) {
    loadScene(store().readInt(key::kNextLevel));
    store().writeInt(key::kContinuePending, 0);
  }
  if (levelyukle == 0) loadScene(std::string("1"));
}

void nextlevel::EXitGame() {
  device().quit();
}

void nextlevel::Mute() {
  device().setAudioPaused(!device().audioPaused());
  showSoundState();
}

void nextlevel::markSkin(int32_t skin) {
  for (size_t k = 0; k < skinMarks.size(); ++k) {
    if (skinMarks[k]) skinMarks[k]->setActive(static_cast<int32_t>(k) == skin);
  }
}

void nextlevel::showSoundState() {
  // The look follows the sound itself, whatever the scene's image started as.
  if (muteOff) muteOff->setEnabled(device().audioPaused());
}

void nextlevel::openLinkSetting(const char* key) {
  const std::string address = settings().getText(key);
  // An opener started with nothing to open would show the player nothing
  // either: the press says that this build has no such page.
  if (address.empty()) {
    log(std::string("no link is set (") + key + ")");
    return;
  }
  phone().openLink(address);
}

void nextlevel::LinkeYonlendir() {
  openLinkSetting(kStoreAKey);
}

void nextlevel::İosLinki() {
  openLinkSetting(kStoreBKey);
}

void nextlevel::Instagram() {
  openLinkSetting(kSocialKey);
}

}  // namespace rs::game
