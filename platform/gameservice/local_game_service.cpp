/*
 * Stands in for an online game service with one local player. A request is traced and decided at
 * once, and accepted progress or scores are stored and saved inside the call; only the answer
 * waits in a queue until pump traces it and runs the caller's completion. Signing in is the
 * exception: the player counts as signed in once pump delivers that answer, so a report made
 * earlier in the same frame is refused.
 */
#include "platform/gameservice/local_game_service.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

namespace rs::platform::gameservice {

namespace {

using engine::Settings;
using Fields = engine::Trace::Fields;

constexpr size_t kLongestName = 64;

// In the trace, "call" marks a request and "signal" its delivered answer. pump also reads "signal"
// to recognise a sign-in, so that name must stay in step with it.
Fields callFields(const char* call) {
  Fields f = Fields::object();
  f["call"] = call;
  return f;
}

Fields signalFields(const char* signal) {
  Fields f = Fields::object();
  f["signal"] = signal;
  return f;
}

}  // namespace

void declareGameServiceSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare("gameservice.playerName", Kind::Text, "Player",
                 "the local player's name on the local game service");
  schema.declare("gameservice.signIn", Kind::Bool, true,
                 "whether signing in to the local game service succeeds");
}

LocalGameServiceConfig LocalGameServiceConfig::fromSettings(const Settings& settings) {
  LocalGameServiceConfig config;
  config.playerName = settings.getText("gameservice.playerName");
  // The length is counted in bytes, and both 1 and 64 are allowed.
  if (config.playerName.empty() || config.playerName.size() > kLongestName) {
    throw engine::LoadError("setting \"gameservice.playerName\" must be 1 to " +
                            std::to_string(kLongestName) + " characters, got \"" +
                            config.playerName + "\"");
  }
  config.signInSucceeds = settings.getBool("gameservice.signIn");
  return config;
}

// file_ takes its path from config_, which must therefore be declared before it. The saved
// progress is loaded here, before anyone has signed in.
LocalGameService::LocalGameService(engine::Trace& trace, LocalGameServiceConfig config, Warn warn)
    : trace_(trace), config_(std::move(config)), file_(config_.stateFile, std::move(warn)) {
  state_ = file_.load();
}

void LocalGameService::authenticate(Completion done) {
  Fields f = callFields("authenticate");
  f["player"] = config_.playerName;
  trace_.event("gameservice", f);
  Fields s = signalFields("authenticated");
  s["player"] = config_.playerName;
  // The outcome is fixed now from the configuration, but signedIn_ is left alone until delivery.
  complete(std::move(s), config_.signInSucceeds, config_.signInSucceeds ? nullptr : "refused",
           std::move(done));
}

void LocalGameService::reportProgress(const std::string& achievementId, double percent,
                                      Completion done) {
  Fields f = callFields("report_progress");
  f["achievement"] = achievementId;
  f["percent"] = percent;
  trace_.event("gameservice", f);
  Fields s = signalFields("progress_reported");
  s["achievement"] = achievementId;
  const char* reason = nullptr;
  // The first reason that applies is the one reported, so an empty id goes unmentioned while
  // nobody is signed in.
  if (!signedIn_) {
    reason = "not_signed_in";
  } else if (achievementId.empty()) {
    reason = "no_id";
  } else if (!std::isfinite(percent) || percent < 0.0) {
    reason = "bad_progress";
  }
  if (!reason) {
    // Progress never goes back, and 100 is all there is.
    double& kept = state_.achievements[achievementId];
    // A new achievement starts at 0. With 40 kept, a report of 25 leaves 40, and one of 130 is
    // capped to 100 and unlocks it. NaN was refused above because it would not compare sensibly
    // here.
    kept = std::max(kept, std::min(percent, 100.0));
    s["percent"] = kept;
    s["unlocked"] = kept >= 100.0;
    file_.save(state_);
  }
  complete(std::move(s), reason == nullptr, reason, std::move(done));
}

void LocalGameService::reportScore(int64_t score, const std::string& leaderboardId,
                                   Completion done) {
  Fields f = callFields("report_score");
  f["leaderboard"] = leaderboardId;
  f["score"] = score;
  trace_.event("gameservice", f);
  Fields s = signalFields("score_reported");
  s["leaderboard"] = leaderboardId;
  const char* reason = nullptr;
  if (!signedIn_) {
    reason = "not_signed_in";
  } else if (leaderboardId.empty()) {
    reason = "no_id";
  }
  if (!reason) {
    // The first score stands as it is, even a negative one; starting from a default of 0 would
    // turn a first score of -5 into 0. After -5, a report of -9 keeps -5 and one of 3 replaces it.
    auto [it, fresh] = state_.bestScores.try_emplace(leaderboardId, score);
    if (!fresh) it->second = std::max(it->second, score);
    s["best"] = it->second;
    file_.save(state_);
  }
  complete(std::move(s), reason == nullptr, reason, std::move(done));
}

// Showing a screen is only traced: it needs no signed-in player and queues no answer.
void LocalGameService::showAchievementsUI() {
  Fields f = callFields("show_achievements");
  f["result"] = "shown";
  trace_.event("gameservice", f);
}

void LocalGameService::showLeaderboardsUI() {
  Fields f = callFields("show_leaderboards");
  f["result"] = "shown";
  trace_.event("gameservice", f);
}

// Queues an answer for the next pump. `reason` is null on success and is then left out of the
// signal.
void LocalGameService::complete(Fields signal, bool success, const char* reason, Completion done) {
  signal["success"] = success;
  if (reason) signal["reason"] = reason;
  queue_.push_back({std::move(signal), success, std::move(done)});
}

void LocalGameService::pump() {
  if (pumping_) return;
  pumping_ = true;
  // What the completions ask for waits for the next pump.
  const auto batch = std::move(queue_);
  // Leaves the queue surely empty after the move; completions add to it while the loop walks the
  // separate batch.
  queue_.clear();
  for (const auto& p : batch) {
    // Set before the completion runs, so a sign-in completion can report progress straight away. A
    // refused sign-in also clears an earlier successful one.
    if (p.signal.value("signal", "") == "authenticated") signedIn_ = p.success;
    trace_.event("gameservice", p.signal);
    // A request without a completion still had its signal traced and its sign-in applied.
    if (!p.done) continue;
    try {
      p.done(p.success);
    } catch (const std::exception& error) {
      // Like a component hook: the error ends this completion only.
      const std::string hook = p.signal.value("signal", "") + " completion";
      *errors_ << "ringshot: error in the game service's " << hook << ": " << error.what() << '\n';
      trace_.event("error", {{"object", "(game service)"},
                             {"component", "GameService"},
                             {"hook", hook},
                             {"message", error.what()}});
    }
  }
  pumping_ = false;
}

}  // namespace rs::platform::gameservice
