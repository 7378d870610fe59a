#pragma once

#include <cstdint>

#include "engine/core/gui.h"
#include "game/services/continue_ad.h"

namespace rs::game {

// A continue that draws its own button in the immediate-mode layer and
// continues by way of scene 1, whose classic controller then opens the failed
// level. Unlike the other continue components it goes with its scene, but its
// reward is class-level: it stays registered and keeps continuing after the
// component has gone.
class reward final : public ContinueAd {
  RS_COMPONENT(reward)
 public:
  void onGui(engine::Gui& gui) override;
  static void OyuncuyuOdullendir(const engine::WorldReach& world, const void* sender,
                                 const platform::ads::Reward& odul);

  static constexpr float kButtonWidth = 300.0f;

 protected:
  bool survivesLoads() const override { return false; }
  void addRewardedHandler(platform::ads::RewardedVideo& video) override;

 private:
  int32_t altin = 0;
};

}  // namespace rs::game
