#include "game/services/rewarded_timed_continue.h"

#include "engine/scene/class_builder.h"
#include "game/field/launchers.h"
#include "game/services/service_classes.h"
#include "game/vocabulary/stored_keys.h"
#include "game/vocabulary/text_format.h"

namespace rs::game {

void reklamodulzamanli::odulbutonu() {
  // Shown whether or not a video is loaded: only the service's events move on.
  if (auto video = rewardedVideo()) video->show();
}

void reklamodulzamanli::OyuncuyuOdullendir(const void* /*sender*/,
                                           const platform::ads::Reward& /*odul*/) {
  storeContinue(store());
  loadScene(levelNumber());
  store().writeFloat(key::kContinueTime, store().readFloat(key::kFailTime));
  log("devammi player prefs:" + std::to_string(store().readInt(key::kContinuePending)));
  log("skore player prefs:" + std::to_string(store().readInt(key::kLaunchCount)));
  // Still the failed level's launcher: the load takes effect after this frame.
  log("skore spawn :" + std::to_string(findObjectOfType<SpawnTop>().skor));
  log("zaman player prefs:" + formatFloat(store().readFloat(key::kFailTime)));
}

void reklamodulzamanli::addRewardedHandler(platform::ads::RewardedVideo& video) {
  video.onRewarded(whileAlive(&reklamodulzamanli::OyuncuyuOdullendir, &video));
}

void registerRewardedTimedContinue(engine::Registry& registry) {
  engine::registerClass<reklamodulzamanli>(
      registry, [](auto& b) { b.operation("odulbutonu", &reklamodulzamanli::odulbutonu); });
}

}  // namespace rs::game
