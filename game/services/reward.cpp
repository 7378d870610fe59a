#include "game/services/reward.h"

#include "engine/scene/class_builder.h"
#include "game/services/service_classes.h"
#include "game/vocabulary/store.h"

namespace rs::game {

namespace {
// The scene a rewarded continue of this kind passes through.
constexpr int32_t kContinueScene = 1;
}  // namespace

void reward::onGui(engine::Gui& gui) {
  gui.label({0.0f, 0.0f, 500.0f, 150.0f}, std::to_string(altin) + " altının var!");
  const auto video = rewardedVideo();
  gui.enabled = video && video->isLoaded();
  // Halved as whole pixels: an odd width drops its half pixel.
  const int32_t x = gui.screenWidth / 2 - static_cast<int32_t>(kButtonWidth / 2.0f);
  if (gui.button({static_cast<float>(x), 0.0f, kButtonWidth, 300.0f}, "Reklamı Göster")) {
    video->show();
  }
  gui.enabled = true;
}

void reward::OyuncuyuOdullendir(const engine::WorldReach& world, const void* /*sender*/,
                                const platform::ads::Reward& odul) {
  world.log("Ödül türü: " + odul.type);
  storeContinue(Store(world.prefs()));
  world.loadScene(kContinueScene);
}

void reward::addRewardedHandler(platform::ads::RewardedVideo& video) {
  // Registered without an instance. The world runs the service's pump, so it
  // is there whenever the handler runs.
  video.onRewarded([world = reach(), sender = &video](const platform::ads::Reward& odul) {
    OyuncuyuOdullendir(world, sender, odul);
  });
}

void registerReward(engine::Registry& registry) {
  engine::registerClass<reward>(registry, [](auto&) {});
}

}  // namespace rs::game
