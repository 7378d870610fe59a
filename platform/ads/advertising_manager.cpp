/*
 * Keeps one advertising manager per world and routes the game's ad calls to it. Callers use
 * Advertising, whose methods look up the current manager and do nothing, or answer false, when
 * there is none. The manager fills its empty fields from the settings, then asks the AdService for
 * a banner, an interstitial and the rewarded video. Closing either full-screen ad loads the next
 * one through Advertising, so the reload reaches whichever manager is current by then.
 */
#include "platform/ads/advertising_manager.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/class_builder.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

namespace rs::platform::ads {

namespace {

using engine::Settings;

}  // namespace

void registerAdvertisingManager(engine::Registry& registry) {
  engine::registerClass<AdvertisingManager>(registry, [](auto& b) {
    b.field("bannerUnitId", &AdvertisingManager::bannerUnitId)
        .field("interstitialUnitId", &AdvertisingManager::interstitialUnitId)
        .field("rewardedUnitId", &AdvertisingManager::rewardedUnitId)
        .custom("bannerPosition",
                [](AdvertisingManager& m, const engine::Json& v, engine::LoadContext& ctx) {
                  // The position stays text so that an empty one can still take the setting in
                  // onCreate; any other text must parse.
                  engine::FieldCodec<std::string>::read(m.bannerPosition, v, ctx);
                  if (!m.bannerPosition.empty() && !parseBannerPosition(m.bannerPosition)) {
                    ctx.fail("expected \"top\" or \"bottom\", got \"" + m.bannerPosition + "\"");
                  }
                })
        .custom("test", [](AdvertisingManager& m, const engine::Json& v, engine::LoadContext& ctx) {
          // Read into a plain bool first because m.test is optional: left unset, it lets ads.test
          // decide.
          bool flag = false;
          engine::FieldCodec<bool>::read(flag, v, ctx);
          m.test = flag;
        });
  });
}

void declareAdvertisingManagerSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare("ads.bannerUnitId", Kind::Text, "local-banner",
                 "ad unit of the banner; empty for none");
  schema.declare("ads.interstitialUnitId", Kind::Text, "local-interstitial",
                 "ad unit of the interstitial; empty for none");
  schema.declare("ads.rewardedUnitId", Kind::Text, "local-rewarded",
                 "ad unit of the rewarded video; empty for none");
  schema.declare("ads.bannerPosition", Kind::Text, "bottom",
                 "where the banner sits: \"top\" or \"bottom\"");
  schema.declare("ads.test", Kind::Bool, false, "whether ad requests are test requests");
}

AdvertisingManager* Advertising::current() const {
  const std::shared_ptr<AdvertisingManager> m = manager_.lock();
  // A destroyed manager can still be held by someone, so a successful lock is not enough. The
  // pointer returned does not keep the manager alive; use it at once and do not store it.
  if (!m || m->isDestroyed() || m->gameObject().isDestroyed()) return nullptr;
  return m.get();
}

void AdvertisingManager::checkSettings(const Settings& settings) {
  const std::string position = settings.getText("ads.bannerPosition");
  if (!parseBannerPosition(position)) {
    throw engine::LoadError("setting \"ads.bannerPosition\" must be \"top\" or \"bottom\", got \"" +
                            position + "\"");
  }
}

AdService* AdvertisingManager::adService() const {
  return service<AdService>();
}

void AdvertisingManager::onCreate() {
  Advertising& advertising = worldState<Advertising>();
  // A later manager removes its whole game object and returns before it reads settings or requests
  // ads, leaving the first one's ads as they are.
  if (AdvertisingManager* first = advertising.current(); first && first != this) {
    destroy(gameObject());
    return;
  }
  // This must come before the loads at the end, which find the manager through current() and would
  // otherwise do nothing.
  advertising.manager_ = std::static_pointer_cast<AdvertisingManager>(shared_from_this());
  dontDestroyOnLoad(gameObject());

  const Settings* provided = service<Settings>();
  std::optional<Settings> defaults;
  if (!provided) {
    // A world without the run's settings: the manager's own at their defaults.
    auto schema = std::make_shared<engine::SettingsSchema>();
    declareAdvertisingManagerSettings(*schema);
    defaults.emplace(std::move(schema));
  }
  const Settings& settings = provided ? *provided : *defaults;
  auto orSetting = [&](std::string& field, const char* key) {
    // An empty field means "take the setting", so a format is switched off only when both the
    // field and its setting are empty.
    if (field.empty()) field = settings.getText(key);
  };
  orSetting(bannerUnitId, "ads.bannerUnitId");
  orSetting(interstitialUnitId, "ads.interstitialUnitId");
  orSetting(rewardedUnitId, "ads.rewardedUnitId");
  orSetting(bannerPosition, "ads.bannerPosition");
  effectivePosition_ = parseBannerPosition(bannerPosition).value_or(BannerPosition::Bottom);
  effectiveTest_ = test.value_or(settings.getBool("ads.test"));

  prepareBanner();
  advertising.LoadInterstitial();
  advertising.LoadRewardedVideo();
}

void AdvertisingManager::prepareBanner() {
  // The menu (scene 0) never has a banner.
  if (bannerUnitId.empty() || activeSceneIndex() < 1) return;
  AdService* ads = adService();
  if (!ads) return;
  banner_ = ads->createBanner(bannerUnitId, AdSize::fullWidth(), effectivePosition_);
  banner_->load(request());
  // Loaded but kept hidden until showBanner asks for it.
  banner_->hide();
}

namespace {

// A handler that a service keeps beyond this call reaches the world's
// advertising only while the world is there.
template <class F>
auto whileWorldLives(Advertising& advertising, F call) {
  // The service never drops its handlers, so this one holds the advertising state weakly; once
  // that is gone, the call does nothing.
  return [weak = advertising.weak_from_this(), call] {
    if (const std::shared_ptr<Advertising> a = weak.lock()) call(*a);
  };
}

}  // namespace

void AdvertisingManager::showBanner() {
  // A manager created in the menu has no banner yet and survives the scene change, so the first
  // call in a level makes it here.
  if (!banner_) prepareBanner();
  if (banner_) banner_->show();
}

void AdvertisingManager::loadInterstitial(Advertising& advertising) {
  if (interstitialUnitId.empty()) return;
  AdService* ads = adService();
  if (!ads) return;
  if (interstitial_ && interstitial_->isLoaded()) return;
  // A loaded interstitial was kept above; one that is spent, failed or still loading is replaced.
  // Each new object needs its own closed handler.
  if (interstitial_) interstitial_->destroy();
  interstitial_ = ads->createInterstitial(interstitialUnitId);
  interstitial_->onClosed(
      whileWorldLives(advertising, [](Advertising& a) { a.LoadInterstitial(); }));
  interstitial_->load(request());
  // Until this time showInterstitial leaves the request to finish; from then on it starts a new
  // one.
  requestDeadline_ = realTime() + kRequestDeadlineSeconds;
}

void AdvertisingManager::loadRewardedVideo(Advertising& advertising) {
  if (rewardedUnitId.empty()) return;
  AdService* ads = adService();
  if (!ads) return;
  const std::shared_ptr<RewardedVideo> video = ads->rewardedVideo();
  if (!video || video->isLoaded()) return;
  video->load(request(), rewardedUnitId);
  // The rewarded video is one shared object and a handler added twice runs twice, so it is wired
  // once. The mark lives in Advertising, so a later manager does not wire the same video again.
  if (advertising.wiredVideo_.lock() != video) {
    video->onClosed(whileWorldLives(advertising, [](Advertising& a) { a.LoadRewardedVideo(); }));
    advertising.wiredVideo_ = video;
  }
}

void AdvertisingManager::showInterstitial(Advertising& advertising) {
  if (!interstitial_) loadInterstitial(advertising);
  // Counted even when the ad shows at once, so that an older waiting routine stops: one holding 4
  // sees 5 on its next frame and ends.
  ++showGeneration_;
  if (interstitial_ && interstitial_->isLoaded()) {
    interstitial_->show();
    return;
  }
  if (realTime() >= requestDeadline_) loadInterstitial(advertising);
  // Still empty without a unit id or a service, so there is nothing to wait for.
  if (!interstitial_) return;
  startRoutine(showWhenLoaded(showGeneration_, realTime() + kShowWaitSeconds));
}

engine::Routine AdvertisingManager::showWhenLoaded(uint64_t generation, double until) {
  for (;;) {
    co_await engine::nextFrame();
    // A later call to ShowInterstitial has taken over.
    if (generation != showGeneration_ || realTime() > until) co_return;
    // The member is read afresh each frame, so a replacement made during the wait is the one
    // shown. An ad that loads too late stays loaded for the next call.
    if (interstitial_ && interstitial_->isLoaded()) {
      interstitial_->show();
      co_return;
    }
  }
}

void Advertising::ShowBanner() {
  if (AdvertisingManager* m = current()) m->showBanner();
}

void Advertising::HideBanner() {
  AdvertisingManager* m = current();
  // Hiding never creates a banner, unlike showing.
  if (m && m->banner_) m->banner_->hide();
}

void Advertising::LoadInterstitial() {
  if (AdvertisingManager* m = current()) m->loadInterstitial(*this);
}

void Advertising::LoadRewardedVideo() {
  if (AdvertisingManager* m = current()) m->loadRewardedVideo(*this);
}

void Advertising::ShowInterstitial() {
  if (AdvertisingManager* m = current()) m->showInterstitial(*this);
}

void Advertising::ShowRewardedVideo() {
  AdvertisingManager* m = current();
  AdService* ads = m ? m->adService() : nullptr;
  const auto video = ads ? ads->rewardedVideo() : nullptr;
  // Unlike the interstitial, a video that is not ready is neither requested nor waited for here;
  // the call simply has no effect.
  if (video && video->isLoaded()) video->show();
}

bool Advertising::IsInterstitialLoaded() const {
  AdvertisingManager* m = current();
  return m && m->interstitial_ && m->interstitial_->isLoaded();
}

bool Advertising::IsRewardedVideoLoaded() const {
  AdvertisingManager* m = current();
  AdService* ads = m ? m->adService() : nullptr;
  const auto video = ads ? ads->rewardedVideo() : nullptr;
  return video && video->isLoaded();
}

}  // namespace rs::platform::ads
