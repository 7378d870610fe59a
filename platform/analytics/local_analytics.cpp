/*
 * Records analytics events on the local machine. An event is checked, traced with its outcome and,
 * if it is accepted while collection is on, appended to the log as one JSON line stamped with the
 * time of the latest pump. Dependency checks are only queued when asked for; pump answers them, so
 * a continuation runs from the frame loop and not inside the request.
 */
#include "platform/analytics/local_analytics.h"

#include <algorithm>
#include <iostream>

#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

namespace rs::platform::analytics {

namespace {

using engine::Settings;
using Json = nlohmann::ordered_json;

// The limits are inclusive: a name of 40 passes and one of 41 is rejected. Sizes count bytes, so
// an accented letter in UTF-8 takes more than one.
constexpr size_t kLongestName = 40;
constexpr size_t kMostParameters = 25;
constexpr size_t kLongestText = 100;

Json valueJson(const ParameterValue& v) {
  return std::visit([](const auto& x) { return Json(x); }, v);
}

// Empty when the parameters can be logged, otherwise what is wrong.
std::string checkParameters(const Parameters& parameters) {
  if (parameters.size() > kMostParameters) {
    return "more than " + std::to_string(kMostParameters) + " parameters";
  }
  // The first fault ends the check. The prefix joins checkName's own words, as in: parameter name
  // "2x" does not start with a letter.
  for (const auto& [name, value] : parameters) {
    if (std::string e = checkName(name); !e.empty()) return "parameter " + e;
    if (const auto* text = std::get_if<std::string>(&value); text && text->size() > kLongestText) {
      return "parameter \"" + name + "\" is longer than " + std::to_string(kLongestText);
    }
  }
  return {};
}

}  // namespace

const char* statusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "available" : "missing";
}

// Returns an empty string for a usable name, otherwise the reason. "level_2" passes, "2nd_level"
// fails on its first character and "level-2" on the dash. The ASCII ranges are compared directly,
// so the locale has no say.
std::string checkName(const std::string& name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty()) return "name is empty";
  if (name.size() > kLongestName) {
    return "name \"" + name + "\" is longer than " + std::to_string(kLongestName);
  }
  if (!letter(name[0])) return "name \"" + name + "\" does not start with a letter";
  for (char c : name) {
    if (!letter(c) && !digit(c) && c != '_') {
      return "name \"" + name + "\" has a character other than letters, digits and _";
    }
  }
  return {};
}

void declareAnalyticsSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare("analytics.collection", Kind::Bool, true,
                 "whether analytics events are collected before the game switches collection on");
}

LocalAnalyticsConfig LocalAnalyticsConfig::fromSettings(const Settings& settings) {
  LocalAnalyticsConfig config;
  config.collectionAtStart = settings.getBool("analytics.collection");
  return config;
}

// The log path and the starting state are read from config_, since the parameter has been moved
// from by then. This relies on config_ being declared before log_ and collecting_.
LocalAnalytics::LocalAnalytics(engine::Trace& trace, LocalAnalyticsConfig config, Warn warn)
    : trace_(trace),
      config_(std::move(config)),
      log_(config_.logFile, std::move(warn)),
      collecting_(config_.collectionAtStart) {}

void LocalAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
  Json params = Json::object();
  // Built before the checks, so that a rejected event is traced with the parameters it came with.
  for (const auto& [key, value] : parameters) params[key] = valueJson(value);
  Json f = Json::object();
  f["call"] = "log_event";
  f["name"] = name;
  f["parameters"] = params;
  std::string problem = checkName(name);
  if (problem.empty()) problem = checkParameters(parameters);
  if (!problem.empty()) {
    f["result"] = "rejected";
    f["reason"] = problem;
  } else {
    f["result"] = collecting_ ? "logged" : "not_collected";
  }
  trace_.event("analytics", f);
  if (!problem.empty() || !collecting_) return;
  Json line = Json::object();
  line["seconds"] = now_;
  line["name"] = name;
  line["parameters"] = params;
  // No indent keeps the object on one line. The replace handler matters because dump throws on
  // invalid UTF-8 by default, and the checks above never look at the encoding of a text value.
  log_.append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  trace_.event("analytics", {{"call", "check_dependencies"}});
  checks_.push_back(std::move(done));
}

const App& LocalAnalytics::defaultApp() {
  trace_.event("analytics", {{"call", "default_app"}, {"app", app_.name}});
  return app_;
}

void LocalAnalytics::setCollectionEnabled(bool enabled) {
  collecting_ = enabled;
  trace_.event("analytics", {{"call", "set_collection"}, {"enabled", enabled}});
}

void LocalAnalytics::pump(double realTimeSeconds) {
  if (pumping_) return;
  pumping_ = true;
  // Time never runs backwards in the log: after a pump at 5.0, one at 4.8 leaves 5.0.
  now_ = std::max(now_, realTimeSeconds);
  // Checks asked for by a continuation complete at the next pump.
  const auto batch = std::move(checks_);
  // A moved-from vector has no promised contents, so it is emptied explicitly. Continuations add
  // to checks_, not to the batch being walked.
  checks_.clear();
  for (const auto& done : batch) {
    trace_.event("analytics", {{"signal", "dependencies_checked"},
                               {"status", statusName(config_.dependencies)}});
    if (!done) continue;
    try {
      done(config_.dependencies);
    } catch (const std::exception& error) {
      *errors_ << "ringshot: error in the analytics dependency continuation: " << error.what()
               << '\n';
      trace_.event("error", {{"object", "(analytics)"},
                             {"component", "Analytics"},
                             {"hook", "dependencies continuation"},
                             {"message", error.what()}});
    }
  }
  pumping_ = false;
}

}  // namespace rs::platform::analytics
