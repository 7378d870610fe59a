#pragma once

#include "game/services/continue_ad.h"

namespace rs::game {

// The rewarded continue of a failed level: its button shows the video and
// puts back the elapsed time the level had when it failed; a video watched to
// its end reloads the level with the launcher count of its last launch.
// Its object survives scene loads and is tagged "reklam". Scenes know it as
// reklamdeneme.
class reklamdeneme final : public ContinueAd {
  RS_COMPONENT(reklamdeneme)
 public:
  // The click action of the end screen's rewarded-video button.
  void odulbutonu();
  void OyuncuyuOdullendir(const void* sender, const platform::ads::Reward& odul);

 protected:
  void addRewardedHandler(platform::ads::RewardedVideo& video) override;
  void afterHandlers() override;
};

}  // namespace rs::game
