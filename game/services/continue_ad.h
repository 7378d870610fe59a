#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/vocabulary/game_component.h"
#include "platform/ads/ad_service.h"

namespace rs::game {

// What the advertising service hands a closed handler besides its sender:
// nothing the game reads.
struct AdEventArgs {};

// The setting that holds the rewarded-video ad unit of the continue components.
inline constexpr const char* kContinueUnitSetting = "ads.continueRewardedUnitId";
// The setting that holds the form that unit must have: "#" stands for one
// digit, every other character for itself. The default is the local ad
// service's form ("local-unit-", 16 digits, "/", 10 digits).
inline constexpr const char* kContinueUnitFormSetting = "ads.continueRewardedUnitForm";
// Empty when `id` has the form `form`, otherwise what is wrong.
std::string checkRewardedUnitId(const std::string& id, const std::string& form);

// The outline of the rewarded-video continue components. Each one, when it is
// created, asks for a first video and adds its handlers to the shared
// rewarded-video object: every closed video is followed by a new request, and
// a video watched to its end runs the component's reward. Handlers are never
// removed and no copy looks for another, so every copy alive adds its pair.
class ContinueAd : public GameComponent {
 public:
  void onCreate() override;
  // Asks the shared rewarded-video object for a video, with a plain request.
  // It has the form of a closed handler and ignores both arguments.
  void YeniReklamAl(const void* sender, const AdEventArgs& args);

 protected:
  // What every continue stores before the level reloads: a continue pending,
  // with the launcher count of the failed level's last launch.
  static void storeContinue(Store store);
  // The shared rewarded-video object; null in a world without advertising.
  std::shared_ptr<platform::ads::RewardedVideo> rewardedVideo() const;
  virtual bool survivesLoads() const { return true; }
  virtual void addRewardedHandler(platform::ads::RewardedVideo& video) = 0;
  virtual void afterHandlers() {}

  // A rewarded handler that runs the component's own handler under the hook
  // guard while the component exists.
  template <class T>
  platform::ads::RewardHandler whileAlive(void (T::*handle)(const void*,
                                                            const platform::ads::Reward&),
                                          const void* sender) {
    std::weak_ptr<T> self = std::static_pointer_cast<T>(shared_from_this());
    return [self, handle, sender](const platform::ads::Reward& odul) {
      const std::shared_ptr<T> c = self.lock();
      if (!c || c->isDestroyed() || c->gameObject().isDestroyed()) return;
      c->guarded("rewarded", [&] { ((*c).*handle)(sender, odul); });
    };
  }

 private:
  static void requestVideo(platform::ads::RewardedVideo& video, const std::string& unitId);
  std::string unitId() const;
};

}  // namespace rs::game
