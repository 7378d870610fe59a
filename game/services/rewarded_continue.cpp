#include "game/services/rewarded_continue.h"

#include "engine/scene/class_builder.h"
#include "game/field/launchers.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "game/services/service_classes.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"
#include "game/vocabulary/text_format.h"

namespace rs::game {

void reklamdeneme::odulbutonu() {
  // Shown whether or not a video is loaded: only the service's events move on.
  if (auto video = rewardedVideo()) video->show();
  // The end screen shows the elapsed time of the failure again, whatever the
  // player then does with the video.
  if (auto* classic = tryFindObjectOfType<GameManager>(); classic && classic->gm1) {
    classic->frameCount = store().readFloat(key::kFailElapsed);
    return;
  }
  if (auto* timed = tryFindObjectOfType<GameManager2>(); timed && timed->gm2) {
    timed->frameCount = store().readFloat(key::kFailElapsedTimed);
  }
}

void reklamdeneme::OyuncuyuOdullendir(const void* /*sender*/, const platform::ads::Reward& odul) {
  log("Ödül türü: " + odul.type);
  storeContinue(store());
  loadScene(levelNumber());
  log("devam ediyormu zaman" + formatFloat(store().readFloat(key::kFailElapsed)));
  log("skore player prefs:" + std::to_string(store().readInt(key::kLaunchCount)));
  // Still the failed level's launcher: the load takes effect after this frame.
  log("skore spawn :" + std::to_string(findObjectOfType<SpawnTop>().skor));
}

void reklamdeneme::addRewardedHandler(platform::ads::RewardedVideo& video) {
  video.onRewarded(whileAlive(&reklamdeneme::OyuncuyuOdullendir, &video));
}

void reklamdeneme::afterHandlers() {
  gameObject().tag = tag::kAdvert;
}

void registerRewardedContinue(engine::Registry& registry) {
  engine::registerClass<reklamdeneme>(
      registry, [](auto& b) { b.operation("odulbutonu", &reklamdeneme::odulbutonu); });
}

}  // namespace rs::game
