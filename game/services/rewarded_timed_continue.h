#pragma once

#include "game/services/continue_ad.h"

namespace rs::game {

// The rewarded continue that also carries the timed countdown over: a video
// watched to its end reloads the level with the launcher count of its last
// launch and the countdown of its failure. Its object survives scene loads.
// Scenes know it as reklamodulzamanli.
class reklamodulzamanli final : public ContinueAd {
  RS_COMPONENT(reklamodulzamanli)
 public:
  // The click action of the end screen's rewarded-video button.
  void odulbutonu();
  void OyuncuyuOdullendir(const void* sender, const platform::ads::Reward& odul);

 protected:
  void addRewardedHandler(platform::ads::RewardedVideo& video) override;
};

}  // namespace rs::game
