#pragma once

// A world with the app's services for the advertising tests: the fixture
// scenes, settings set per test, the service pumped once a frame as the
// session does, and the "ad" events of the trace.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"
#include "platform/ads/advertising_manager.h"
#include "platform/ads/local_ad_service.h"

namespace rs::platform::ads::testing {

using Json = nlohmann::json;

class AdTestWorld {
 public:
  // Settings to change from their defaults, by key.
  using SettingList = std::initializer_list<std::pair<const std::string, Json>>;
  AdTestWorld() : AdTestWorld(SettingList{}) {}
  explicit AdTestWorld(SettingList settings);
  ~AdTestWorld();

  // The fixture scenes: 0 holds a manager reading the settings, 1 a copy
  // with its own banner unit, position and test flag.
  void startScene(int32_t index);
  // An input script, fed before the services' pump as in a run.
  void useScript(const std::string& text);

  void frames(int32_t count);
  void seconds(double s);
  // Frames until the condition holds, at most `limit` seconds; false if it never did.
  bool runUntil(const std::function<bool()>& done, double limit = 30.0);

  engine::World& world() { return *world_; }
  platform::ads::Advertising& advertising() { return world_->state<platform::ads::Advertising>(); }
  LocalAdService& ads() { return services_->ads(); }
  app::Services& services() { return *services_; }

  // The trace's "ad" events, optionally only those with this call or signal.
  std::vector<Json> adEvents() const;
  std::vector<Json> calls(const std::string& call, const std::string& format) const;
  std::vector<Json> signals(const std::string& signal, const std::string& format) const;
  // "call show" / "signal closed" for each "ad" event of the format, in order.
  std::vector<std::string> story(const std::string& format) const;

  // Runs right after the services' pump in every frame.
  std::function<void()> afterPump;

 private:
  std::ostringstream trace_;
  engine::Settings settings_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<app::Services> services_;
  std::optional<engine::InputScript> script_;
};

}  // namespace rs::platform::ads::testing
