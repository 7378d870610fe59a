// The menu controller's button actions: next level, restart, continue, quit,
// mute, and the store and social links. The ball skins are in menu_controller.h.
#include "engine/settings/settings.h"
#include "game/menus/menu_controller.h"
#include "game/services/setting_text.h"
#include "game/vocabulary/stored_keys.h"
#include "platform/device/device.h"

namespace rs::game {

namespace {

constexpr const char* kAndroidKey = "links.android";
constexpr const char* kAndroidDefault = "https://play.google.com/store/apps/details?id=ringshot";
constexpr const char* kIosKey = "links.ios";
constexpr const char* kIosDefault = "https://apps.apple.com/app/ringshot";
constexpr const char* kInstagramKey = "links.instagram";
constexpr const char* kInstagramDefault = "https://www.instagram.com/ringshot";

[[maybe_unused]] const bool declared =
    engine::Settings::declare(kAndroidKey, engine::Settings::Kind::Text, kAndroidDefault,
                              "the game's page in the Android store") &&
    engine::Settings::declare(kIosKey, engine::Settings::Kind::Text, kIosDefault,
                              "the game's page in the iOS store") &&
    engine::Settings::declare(kInstagramKey, engine::Settings::Kind::Text, kInstagramDefault,
                              "the game's social page");

}  // namespace

void nextlevel::ButtonClick() {
  // No limit: the end and win screens lead on whatever was won.
  const int32_t next = levelNumber() + 1;
  loadScene(next);
  store().writeInt(key::kContinuePending, 0);
  store().writeInt(key::kNextOpened, next);
}

void nextlevel::reStart() {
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
  world().quit();
}

void nextlevel::Mute() {
  // Two independent toggles; neither state is stored.
  world().setAudioPaused(!world().audioPaused());
  muteOff->setEnabled(!muteOff->isEnabled());
}

void nextlevel::openLinkSetting(const char* key, const char* fallback) {
  platform::device(world()).openLink(settingText(world(), key, fallback));
}

void nextlevel::LinkeYonlendir() {
  openLinkSetting(kAndroidKey, kAndroidDefault);
}

void nextlevel::İosLinki() {
  openLinkSetting(kIosKey, kIosDefault);
}

void nextlevel::Instagram() {
  openLinkSetting(kInstagramKey, kInstagramDefault);
}

}  // namespace rs::game
