#include "game/services/continue_ad.h"
#include "game/services/service_classes.h"

#include <cctype>

#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {

using engine::Settings;
using platform::ads::AdService;
using platform::ads::RewardedVideo;

// The local ad service's units: its prefix, a 16-digit publisher number, a
// slash and a 10-digit unit number.
constexpr const char* kUnitFormDefault = "local-unit-################/##########";
constexpr char kDigit = '#';

}  // namespace

void declareContinueAdSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare(kContinueUnitSetting, Kind::Text, "local-unit-1234567890123456/1234567890",
                 "rewarded-video ad unit of the continue components, in the form of " +
                     std::string(kContinueUnitFormSetting));
  schema.declare(kContinueUnitFormSetting, Kind::Text, kUnitFormDefault,
                 "the form of the continue components' ad unit: \"#\" stands for one digit, "
                 "every other character for itself");
}

std::string checkRewardedUnitId(const std::string& id, const std::string& form) {
  bool ok = id.size() == form.size();
  for (size_t i = 0; ok && i < id.size(); ++i) {
    ok =
        form[i] == kDigit ? std::isdigit(static_cast<unsigned char>(id[i])) != 0 : id[i] == form[i];
  }
  if (ok) return {};
  return "expected the form \"" + form + "\" (\"#\" a digit, " + std::to_string(form.size()) +
         " characters), got \"" + id + "\"";
}

void ContinueAd::onCreate() {
  if (survivesLoads()) dontDestroyOnLoad(gameObject());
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

void ContinueAd::storeContinue(Store store) {
  store.writeInt(key::kContinuePending, 1);
  store.writeInt(key::kContinueCount, store.readInt(key::kLaunchCount));
}

std::shared_ptr<RewardedVideo> ContinueAd::rewardedVideo() const {
  AdService* ads = service<AdService>();
  return ads ? ads->rewardedVideo() : nullptr;
}

void ContinueAd::requestVideo(RewardedVideo& video, const std::string& unitId) {
  // A fresh request each time, with no test devices, keywords or extras.
  video.load(platform::ads::AdRequest{}, unitId);
}

std::string ContinueAd::unitId() const {
  return settings().getText(kContinueUnitSetting);
}

}  // namespace rs::game
