#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/trace/trace.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/event_log_file.h"

namespace rs::engine {
class Settings;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::platform::analytics {

struct LocalAnalyticsConfig {
  // Whether events are collected before anyone switches collection on.
  bool collectionAtStart = true;
  // What the dependency check finds.
  DependencyStatus dependencies = DependencyStatus::Available;
  // The JSON Lines log; empty keeps events in the trace only.
  std::filesystem::path logFile;

  // The analytics.* settings (the log file is not one).
  static LocalAnalyticsConfig fromSettings(const engine::Settings& settings);
};

// The analytics service that works offline: every collected event is a line
// of the local log ({"seconds", "name", "parameters"}) and every call an
// "analytics" event of the trace. It keeps nothing about the player.
class LocalAnalytics final : public Analytics {
 public:
  using Warn = EventLogFile::Warn;
  LocalAnalytics(engine::Trace& trace, LocalAnalyticsConfig config, Warn warn);
  // Where an error in a handler of the game is written (beside the trace's
  // "error" event): the world's error stream.
  void reportErrorsTo(std::ostream& out) { errors_ = &out; }

  void logEvent(const std::string& name, const Parameters& parameters = {}) override;
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  const App& defaultApp() override;
  void setCollectionEnabled(bool enabled) override;
  bool collectionEnabled() const override { return collecting_; }
  // Log lines carry the real time of the latest pump.
  void pump(double realTimeSeconds) override;

 private:
  engine::Trace& trace_;
  std::ostream* errors_ = &std::cerr;
  LocalAnalyticsConfig config_;
  EventLogFile log_;
  App app_{"ringshot"};
  std::vector<std::function<void(DependencyStatus)>> checks_;
  double now_ = 0.0;
  bool collecting_ = true;
  bool pumping_ = false;
};

void declareAnalyticsSettings(engine::SettingsSchema& schema);

}  // namespace rs::platform::analytics
