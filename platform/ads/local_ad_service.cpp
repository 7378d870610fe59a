/*
 * Simulates an ad network on a clock that moves only in pump. Requests change the ad's state at
 * once and leave their results for later: a load gets a due time, a show fills the single showing_
 * slot and queues its opening events. Each pump advances the clock, completes due loads, ends a
 * show that is over, then delivers the queue to the handlers. What a handler requests is therefore
 * signalled no earlier than the next pump. Ads are held weakly, except for the one rewarded video.
 */
#include "platform/ads/local_ad_service.h"

#include <algorithm>
#include <iostream>

#include "platform/ads/local_ad_objects.h"

namespace rs::platform::ads {

namespace {

// Real time comes from a sum of frame lengths, a due time from a sum of
// seconds: without this slack a load could land one frame late.
constexpr double kSlack = 1e-9;
// Stands in when no positive height is asked for: a size of 320 by 0 becomes 320 by 50.
constexpr int32_t kBannerHeight = 50;
const Reward kReward{"reward", 1.0};

AdEvent signalOnly(AdSignal signal) {
  AdEvent e;
  e.signal = signal;
  return e;
}

const char* outcomeName(ShowOutcome outcome) {
  return outcome == ShowOutcome::Watched ? "watched" : "closed";
}

}  // namespace

const char* signalName(AdSignal signal) {
  switch (signal) {
    case AdSignal::Loaded:
      return "loaded";
    case AdSignal::FailedToLoad:
      return "failed_to_load";
    case AdSignal::Opened:
      return "opened";
    case AdSignal::Started:
      return "started";
    case AdSignal::Closed:
      return "closed";
    case AdSignal::Rewarded:
      return "rewarded";
  }
  return "?";
}

LocalAdService::LocalAdService(engine::Trace& trace, LocalAdConfig config)
    : trace_(trace), config_(std::move(config)) {
  // The service owns this one, so its entry in ads_ does not expire. Id 0 cannot clash, since
  // ++lastId_ starts the others at 1, and the unit stays empty until the first load names it.
  rewarded_ = std::make_shared<LocalRewardedVideo>(this, AdFormat::Rewarded, 0, std::string());
  adopt(rewarded_);
}

LocalAdService::~LocalAdService() {
  // Whoever still holds an ad may call it: from now on those calls do nothing.
  for (const auto& weak : ads_) {
    if (auto ad = weak.lock()) ad->service = nullptr;
  }
}

// --- what the game calls -------------------------------------------------------

std::shared_ptr<Banner> LocalAdService::createBanner(const std::string& unitId, AdSize size,
                                                     BannerPosition position) {
  auto banner = std::make_shared<LocalBanner>(this, AdFormat::Banner, ++lastId_, unitId);
  banner->position = position;
  banner->chosenSize = {size.width, size.height > 0 ? size.height : kBannerHeight};
  adopt(banner);
  auto f = describe(*banner, "call", "create");
  f["position"] = positionName(position);
  f["width"] = banner->chosenSize.width;
  f["height"] = banner->chosenSize.height;
  trace_.event("ad", f);
  return banner;
}

std::shared_ptr<Interstitial> LocalAdService::createInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<LocalInterstitial>(this, AdFormat::Interstitial, ++lastId_, unitId);
  adopt(ad);
  trace_.event("ad", describe(*ad, "call", "create"));
  return ad;
}

std::shared_ptr<RewardedVideo> LocalAdService::rewardedVideo() {
  return rewarded_;
}

void LocalAdService::adopt(const std::shared_ptr<LocalAd>& ad) {
  ads_.push_back(ad);
}

void LocalAdService::requestLoad(LocalAd& ad, const AdRequest& request) {
  auto f = describe(ad, "call", "load");
  if (ad.destroyed) {
    f["result"] = "destroyed";
    trace_.event("ad", f);
    return;
  }
  ad.status = LocalAd::Status::Loading;
  ad.loadDue = now_ + config_.loadSeconds;
  // pump looks for due loads only from firstLoadDue_ on, so a new load must lower it. With now_ at
  // 3.0 and 0.5 s to load it becomes 3.5 at most. Loading again before then moves loadDue later,
  // and the early look merely recomputes the minimum.
  firstLoadDue_ = std::min(firstLoadDue_, ad.loadDue);
  ad.loadNumber = ++lastLoad_;
  f["test"] = request.test;
  f["seconds"] = config_.loadSeconds;
  trace_.event("ad", f);
}

// A refused show is traced with its reason but queues no event and uses up no scripted outcome.
void LocalAdService::requestShow(LocalAd& ad) {
  auto f = describe(ad, "call", "show");
  const char* refusal = nullptr;
  if (ad.destroyed) {
    refusal = "destroyed";
  } else if (ad.status != LocalAd::Status::Loaded) {
    refusal = "not_loaded";
  } else if (showingAd()) {
    refusal = "busy";
  }
  if (refusal) {
    f["result"] = refusal;
    trace_.event("ad", f);
    return;
  }
  Showing s;
  s.ad = ad.weak_from_this();
  s.seconds = ad.format == AdFormat::Rewarded ? config_.videoSeconds : config_.interstitialSeconds;
  if (!scripted_.empty()) {
    s.outcome = scripted_.front();
    scripted_.pop_front();
  }
  // A Closed outcome is over at once: at now_ = 10 with 5 s, Watched ends at 15 and Closed at 10.
  // The next pump then queues the Closed event behind Opened and delivers them together.
  s.endsAt = s.outcome == ShowOutcome::Watched ? now_ + s.seconds : now_;
  showing_ = s;
  ad.status = LocalAd::Status::Shown;
  f["outcome"] = outcomeName(s.outcome);
  f["seconds"] = s.seconds;
  trace_.event("ad", f);
  queue(ad, signalOnly(AdSignal::Opened));
  if (ad.format == AdFormat::Rewarded) queue(ad, signalOnly(AdSignal::Started));
}

void LocalAdService::requestVisible(LocalAd& ad, bool visible) {
  auto f = describe(ad, "call", visible ? "show" : "hide");
  if (ad.destroyed) {
    f["result"] = "destroyed";
  } else {
    ad.visible = visible;
  }
  trace_.event("ad", f);
}

void LocalAdService::requestDestroy(LocalAd& ad) {
  if (ad.destroyed) return;
  trace_.event("ad", describe(ad, "call", "destroy"));
  // showingAd, completeLoads and deliver all test this flag, so the overlay, a pending load and
  // queued events come to nothing without a further signal.
  ad.destroyed = true;
  ad.visible = false;
  if (showingAd() == &ad) showing_.reset();
}

// --- the window and the input script -------------------------------------------

LocalAd* LocalAdService::showingAd() const {
  if (!showing_) return nullptr;
  auto ad = showing_->ad.lock();
  // The pointer does not keep the ad alive: it holds only while someone else owns the ad, so use
  // it at once and do not store it.
  return ad && !ad->destroyed ? ad.get() : nullptr;
}

std::optional<OverlayView> LocalAdService::overlay() const {
  LocalAd* ad = showingAd();
  if (!ad) return std::nullopt;
  // No network stands behind these: each says what it is.
  const char* title = ad->format == AdFormat::Rewarded
                          ? "Placeholder video: a short wait, then you continue"
                          : "Placeholder advertisement";
  return OverlayView{ad->format, ad->unitId, showing_->seconds,
                     std::max(0.0, showing_->endsAt - now_), title};
}

std::vector<BannerView> LocalAdService::visibleBanners() const {
  std::vector<BannerView> out;
  for (const auto& weak : ads_) {
    auto ad = weak.lock();
    if (!ad || ad->format != AdFormat::Banner || ad->destroyed || !ad->visible) continue;
    // A reload sets Loading, so a visible banner leaves the list until the new load succeeds.
    if (ad->status != LocalAd::Status::Loaded) continue;
    out.push_back({ad->unitId, ad->position, ad->chosenSize, "Placeholder banner: " + ad->unitId});
  }
  return out;
}

void LocalAdService::close() {
  LocalAd* ad = showingAd();
  if (!ad) return;
  auto f = describe(*ad, "call", "close");
  f["seconds_left"] = std::max(0.0, showing_->endsAt - now_);
  trace_.event("ad", f);
  // Comes last because it empties showing_, from which the time left is read. The Closed event
  // waits for the next pump.
  finishShow(false);
}

void LocalAdService::setFill(std::string fill) {
  // loadsCompleted_ is not reset: after three counted loads the new fill is first asked about
  // number 3.
  config_.fill = std::move(fill);
}
void LocalAdService::setLoadSeconds(double seconds) {
  config_.loadSeconds = seconds;
}
void LocalAdService::scriptNextShow(ShowOutcome outcome) {
  scripted_.push_back(outcome);
}

// --- the frame loop --------------------------------------------------------------

void LocalAdService::pump(double realTimeSeconds) {
  // A handler that pumps would deliver events inside the delivery of others.
  if (pumping_) return;
  pumping_ = true;
  // Time does not run backwards, even if a smaller value is passed in.
  now_ = std::max(now_, realTimeSeconds);
  std::erase_if(ads_, [](const auto& weak) { return weak.expired(); });
  // Ten steps of 0.1 add up to 0.9999999999999999, and the slack still lets a load due at 1.0
  // complete there.
  if (now_ + kSlack >= firstLoadDue_) completeLoads();
  // The ad was destroyed or let go while on screen: the show ends with no Closed event.
  if (showing_ && !showingAd()) showing_.reset();
  if (showing_ && now_ + kSlack >= showing_->endsAt) {
    finishShow(showing_->outcome == ShowOutcome::Watched);
  }
  // What the handlers cause waits for the next frame.
  const auto batch = std::move(queue_);
  // Handlers push into queue_ while batch is being delivered, so the two must be separate and
  // queue_ empty.
  queue_.clear();
  for (const auto& q : batch) deliver(q);
  pumping_ = false;
}

void LocalAdService::completeLoads() {
  std::vector<std::shared_ptr<LocalAd>> due;
  // Rebuilt below from the loads that stay pending; infinity means there are none.
  firstLoadDue_ = std::numeric_limits<double>::infinity();
  for (const auto& weak : ads_) {
    auto ad = weak.lock();
    if (!ad || ad->destroyed || ad->status != LocalAd::Status::Loading) continue;
    if (now_ + kSlack >= ad->loadDue) {
      due.push_back(ad);
    } else {
      firstLoadDue_ = std::min(firstLoadDue_, ad->loadDue);
    }
  }
  // The order decides which number each load passes to fills, so equal due times go by request
  // order, not by the creation order of ads_.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->loadDue != b->loadDue ? a->loadDue < b->loadDue : a->loadNumber < b->loadNumber;
  });
  for (const auto& ad : due) {
    // Without placeholders only the rewarded video has anything to show.
    const bool nothingToShow = !config_.placeholders && ad->format != AdFormat::Rewarded;
    // The count goes up only when fills is asked: with nothing to show, && stops first and the
    // load takes no number.
    if (!nothingToShow && fills(config_.fill, loadsCompleted_++)) {
      ad->status = LocalAd::Status::Loaded;
      queue(*ad, signalOnly(AdSignal::Loaded));
    } else {
      ad->status = LocalAd::Status::Failed;
      AdEvent failed = signalOnly(AdSignal::FailedToLoad);
      failed.reason = "no fill";
      queue(*ad, std::move(failed));
    }
  }
}

void LocalAdService::finishShow(bool watched) {
  // Fetched before the reset, since showingAd answers from showing_.
  LocalAd* ad = showingAd();
  showing_.reset();
  if (!ad) return;
  // The reward is queued ahead of Closed, so handlers get it first; an interstitial watched to its
  // end only closes.
  if (watched && ad->format == AdFormat::Rewarded) {
    AdEvent rewarded = signalOnly(AdSignal::Rewarded);
    rewarded.reward = kReward;
    queue(*ad, std::move(rewarded));
  }
  AdEvent closed = signalOnly(AdSignal::Closed);
  closed.watched = watched;
  queue(*ad, std::move(closed));
}

void LocalAdService::queue(LocalAd& ad, AdEvent event) {
  queue_.push_back({ad.weak_from_this(), std::move(event)});
}

void LocalAdService::deliver(const Queued& q) {
  // This strong pointer keeps the ad alive even if a handler drops the last other one.
  auto ad = q.ad.lock();
  if (!ad || ad->destroyed) return;
  const AdEvent& e = q.event;
  auto f = describe(*ad, "signal", signalName(e.signal));
  if (e.signal == AdSignal::FailedToLoad) f["reason"] = e.reason;
  if (e.signal == AdSignal::Rewarded) {
    f["type"] = e.reward.type;
    f["amount"] = e.reward.amount;
  }
  if (e.signal == AdSignal::Closed) f["watched"] = e.watched;
  trace_.event("ad", f);
  // A handler may add handlers or destroy this very ad: run a copy.
  const auto handlers = ad->handlersOf(e.signal);
  for (const auto& handler : handlers) {
    try {
      handler(e);
    } catch (const std::exception& error) {
      // Like a component hook: the error ends this handler only.
      const std::string hook =
          std::string(formatName(ad->format)) + " " + signalName(e.signal) + " handler";
      *errors_ << "ringshot: error in the " << hook << " of ad unit \"" << ad->unitId
               << "\": " << error.what() << '\n';
      trace_.event("error", {{"object", "(ad service)"},
                             {"component", "AdService"},
                             {"hook", hook},
                             {"unit", ad->unitId},
                             {"message", error.what()}});
    }
  }
}

// The key tells requests ("call") from delivered events ("signal"). The rewarded video gets no id
// field, as there is just one.
engine::Trace::Fields LocalAdService::describe(const LocalAd& ad, const char* key,
                                               const char* what) const {
  engine::Trace::Fields f = engine::Trace::Fields::object();
  f[key] = what;
  f["format"] = formatName(ad.format);
  f["unit"] = ad.unitId;
  if (ad.format != AdFormat::Rewarded) f["id"] = ad.id;
  return f;
}

}  // namespace rs::platform::ads
