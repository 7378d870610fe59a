#include "platform/ads/advertising_manager.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/class_builder.h"
#include "engine/settings/settings.h"

namespace rs::platform::ads {

namespace {

using engine::Settings;

const bool kManagerSettings =
    Settings::declare("ads.bannerUnitId", Settings::Kind::Text, "local-banner",
                      "ad unit of the banner; empty for none") &&
    Settings::declare("ads.interstitialUnitId", Settings::Kind::Text, "local-interstitial",
                      "ad unit of the interstitial; empty for none") &&
    Settings::declare("ads.rewardedUnitId", Settings::Kind::Text, "local-rewarded",
                      "ad unit of the rewarded video; empty for none") &&
    Settings::declare("ads.bannerPosition", Settings::Kind::Text, "bottom",
                      "where the banner sits: \"top\" or \"bottom\"") &&
    Settings::declare("ads.test", Settings::Kind::Bool, false,
                      "whether ad requests are test requests");

const bool kRegistered = engine::registerClass<AdvertisingManager>([](auto& b) {
  b.field("bannerUnitId", &AdvertisingManager::bannerUnitId)
      .field("interstitialUnitId", &AdvertisingManager::interstitialUnitId)
      .field("rewardedUnitId", &AdvertisingManager::rewardedUnitId)
      .custom("bannerPosition",
              [](AdvertisingManager& m, const engine::Json& v, engine::LoadContext& ctx) {
                engine::FieldCodec<std::string>::read(m.bannerPosition, v, ctx);
                if (!m.bannerPosition.empty() && !parseBannerPosition(m.bannerPosition)) {
                  ctx.fail("expected \"top\" or \"bottom\", got \"" + m.bannerPosition + "\"");
                }
              })
      .custom("test", [](AdvertisingManager& m, const engine::Json& v, engine::LoadContext& ctx) {
        bool flag = false;
        engine::FieldCodec<bool>::read(flag, v, ctx);
        m.test = flag;
      });
});

}  // namespace

AdvertisingManager* AdvertisingManager::current_ = nullptr;
std::weak_ptr<RewardedVideo> AdvertisingManager::wiredVideo_;

AdvertisingManager::~AdvertisingManager() {
  if (current_ == this) current_ = nullptr;
}

AdvertisingManager* AdvertisingManager::current() {
  if (!current_ || current_->isDestroyed() || current_->gameObject().isDestroyed()) {
    return nullptr;
  }
  return current_;
}

void AdvertisingManager::checkSettings(const Settings& settings) {
  (void)kManagerSettings;
  (void)kRegistered;
  const std::string position = settings.getText("ads.bannerPosition");
  if (!parseBannerPosition(position)) {
    throw engine::LoadError("setting \"ads.bannerPosition\" must be \"top\" or \"bottom\", got \"" +
                            position + "\"");
  }
}

AdService* AdvertisingManager::service() const {
  return world().service<AdService>();
}

void AdvertisingManager::onCreate() {
  if (AdvertisingManager* first = current(); first && first != this) {
    destroy(gameObject());
    return;
  }
  current_ = this;
  world().dontDestroyOnLoad(gameObject());

  const Settings* provided = world().service<Settings>();
  std::optional<Settings> defaults;
  if (!provided) defaults.emplace();
  const Settings& settings = provided ? *provided : *defaults;
  auto orSetting = [&](std::string& field, const char* key) {
    if (field.empty()) field = settings.getText(key);
  };
  orSetting(bannerUnitId, "ads.bannerUnitId");
  orSetting(interstitialUnitId, "ads.interstitialUnitId");
  orSetting(rewardedUnitId, "ads.rewardedUnitId");
  orSetting(bannerPosition, "ads.bannerPosition");
  effectivePosition_ = parseBannerPosition(bannerPosition).value_or(BannerPosition::Bottom);
  effectiveTest_ = test.value_or(settings.getBool("ads.test"));

  prepareBanner();
  LoadInterstitial();
  LoadRewardedVideo();
}

void AdvertisingManager::prepareBanner() {
  // The menu (scene 0) never has a banner.
  if (bannerUnitId.empty() || world().activeSceneIndex() < 1) return;
  AdService* ads = service();
  if (!ads) return;
  banner_ = ads->createBanner(bannerUnitId, AdSize::fullWidth(), effectivePosition_);
  banner_->load(request());
  banner_->hide();
}

void AdvertisingManager::ShowBanner() {
  AdvertisingManager* m = current();
  if (!m) return;
  if (!m->banner_) m->prepareBanner();
  if (m->banner_) m->banner_->show();
}

void AdvertisingManager::HideBanner() {
  AdvertisingManager* m = current();
  if (m && m->banner_) m->banner_->hide();
}

void AdvertisingManager::LoadInterstitial() {
  AdvertisingManager* m = current();
  if (!m || m->interstitialUnitId.empty()) return;
  AdService* ads = m->service();
  if (!ads) return;
  if (m->interstitial_ && m->interstitial_->isLoaded()) return;
  if (m->interstitial_) m->interstitial_->destroy();
  m->interstitial_ = ads->createInterstitial(m->interstitialUnitId);
  m->interstitial_->onClosed([] { LoadInterstitial(); });
  m->interstitial_->load(m->request());
  m->requestDeadline_ = m->world().realTime() + kRequestDeadlineSeconds;
}

void AdvertisingManager::LoadRewardedVideo() {
  AdvertisingManager* m = current();
  if (!m || m->rewardedUnitId.empty()) return;
  AdService* ads = m->service();
  if (!ads) return;
  const std::shared_ptr<RewardedVideo> video = ads->rewardedVideo();
  if (!video || video->isLoaded()) return;
  video->load(m->request(), m->rewardedUnitId);
  if (wiredVideo_.lock() != video) {
    video->onClosed([] { LoadRewardedVideo(); });
    wiredVideo_ = video;
  }
}

void AdvertisingManager::ShowInterstitial() {
  AdvertisingManager* m = current();
  if (!m) return;
  if (!m->interstitial_) LoadInterstitial();
  ++m->showGeneration_;
  if (m->interstitial_ && m->interstitial_->isLoaded()) {
    m->interstitial_->show();
    return;
  }
  if (m->world().realTime() >= m->requestDeadline_) LoadInterstitial();
  if (!m->interstitial_) return;
  m->startRoutine(m->showWhenLoaded(m->showGeneration_, m->world().realTime() + kShowWaitSeconds));
}

engine::Routine AdvertisingManager::showWhenLoaded(uint64_t generation, double until) {
  for (;;) {
    co_await engine::nextFrame();
    // A later call to ShowInterstitial has taken over.
    if (generation != showGeneration_ || world().realTime() > until) co_return;
    if (interstitial_ && interstitial_->isLoaded()) {
      interstitial_->show();
      co_return;
    }
  }
}

void AdvertisingManager::ShowRewardedVideo() {
  AdvertisingManager* m = current();
  if (!m) return;
  AdService* ads = m->service();
  const auto video = ads ? ads->rewardedVideo() : nullptr;
  if (video && video->isLoaded()) video->show();
}

bool AdvertisingManager::IsInterstitialLoaded() {
  AdvertisingManager* m = current();
  return m && m->interstitial_ && m->interstitial_->isLoaded();
}

bool AdvertisingManager::IsRewardedVideoLoaded() {
  AdvertisingManager* m = current();
  AdService* ads = m ? m->service() : nullptr;
  const auto video = ads ? ads->rewardedVideo() : nullptr;
  return video && video->isLoaded();
}

}  // namespace rs::platform::ads
