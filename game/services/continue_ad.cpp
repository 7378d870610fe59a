#include "game/services/continue_ad.h"

#include <cctype>

#include "engine/settings/settings.h"
#include "game/services/run_settings.h"

namespace rs::game {

namespace {

using engine::Settings;
using platform::ads::AdService;
using platform::ads::RewardedVideo;

constexpr std::string_view kUnitPrefix = "ca-app-pub-";
constexpr size_t kPublisherDigits = 16;
constexpr size_t kUnitDigits = 10;

const bool kSettings = Settings::declare(
    kContinueUnitSetting, Settings::Kind::Text, "ca-app-pub-1234567890123456/1234567890",
    "rewarded-video ad unit of the continue components: \"ca-app-pub-\", 16 digits, \"/\" and "
    "10 digits");

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::string checkRewardedUnitId(const std::string& id) {
  (void)kSettings;
  const size_t length = kUnitPrefix.size() + kPublisherDigits + 1 + kUnitDigits;
  const std::string_view text = id;
  const bool ok = text.size() == length && text.starts_with(kUnitPrefix) &&
                  allDigits(text.substr(kUnitPrefix.size(), kPublisherDigits)) &&
                  text[kUnitPrefix.size() + kPublisherDigits] == '/' &&
                  allDigits(text.substr(length - kUnitDigits));
  if (ok) return {};
  return "expected \"ca-app-pub-\", 16 digits, \"/\" and 10 digits (" + std::to_string(length) +
         " characters), got \"" + id + "\"";
}

void ContinueAd::onCreate() {
  if (survivesLoads()) world().dontDestroyOnLoad(gameObject());
  YeniReklamAl(nullptr, AdEventArgs{});
  if (const std::shared_ptr<RewardedVideo> video = rewardedVideo()) {
    // The request needs nothing of this component: like a handler that is
    // never removed, it goes on asking after the component has gone.
    RewardedVideo* shared = video.get();
    video->onClosed([shared, unit = unitId()] { requestVideo(*shared, unit); });
    addRewardedHandler(*video);
  }
  afterHandlers();
}

void ContinueAd::YeniReklamAl(const void* /*sender*/, const AdEventArgs& /*args*/) {
  if (const std::shared_ptr<RewardedVideo> video = rewardedVideo()) {
    requestVideo(*video, unitId());
  }
}

std::shared_ptr<RewardedVideo> ContinueAd::rewardedVideo() const {
  AdService* ads = world().service<AdService>();
  return ads ? ads->rewardedVideo() : nullptr;
}

void ContinueAd::requestVideo(RewardedVideo& video, const std::string& unitId) {
  // A fresh request each time, with no test devices, keywords or extras.
  video.load(platform::ads::AdRequest{}, unitId);
}

std::string ContinueAd::unitId() const {
  return runSettings(world()).getText(kContinueUnitSetting);
}

}  // namespace rs::game
