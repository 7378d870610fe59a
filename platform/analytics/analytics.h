#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rs::platform::analytics {

// The service's standard event names.
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";

using ParameterValue = std::variant<int64_t, double, std::string>;
// In the order given; names follow the event-name rules.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

enum class DependencyStatus { Available, Missing };
const char* statusName(DependencyStatus status);

// The app instance the service reports for.
struct App {
  std::string name;
};

// The analytics service. Its continuations run from pump on the frame loop,
// never from inside the call that asked for them.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name, const Parameters& parameters = {}) = 0;
  // Checks that what the service needs is there and fixes what it can; `done`
  // gets the outcome later.
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual const App& defaultApp() = 0;
  // While collection is off, logged events are dropped.
  virtual void setCollectionEnabled(bool enabled) = 0;
  virtual bool collectionEnabled() const = 0;

  // Runs the continuations that are due. Called once a frame.
  virtual void pump(double realTimeSeconds) = 0;
};

// Empty when the name is a usable event or parameter name (a letter, then
// letters, digits and underscores, at most 40), otherwise what is wrong.
std::string checkName(const std::string& name);

}  // namespace rs::platform::analytics
