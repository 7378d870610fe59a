#pragma once

// A run with the game's services for the advertising tests: the fixture
// scenes, settings set per test, the service pumped once a frame as the
// game's session does, and the "ad" events of the trace.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "platform/ads/advertising_manager.h"
#include "platform/ads/local_ad_service.h"
#include "tests/kit/test_session.h"

namespace rs::platform::ads::testing {

using Json = nlohmann::json;

class AdTestWorld : public test::TestSession {
 public:
  // Settings to change from their defaults, by key.
  using SettingList = std::initializer_list<std::pair<const std::string, Json>>;
  AdTestWorld() : AdTestWorld(SettingList{}) {}
  explicit AdTestWorld(SettingList settings);

  // The fixture scenes: 0 holds a manager reading the settings, 1 a copy
  // with its own banner unit, position and test flag.
  void startScene(int32_t index);
  // An input script, fed before the services' pump as in a run.
  void useScript(const std::string& text) { session().useScript(text, "script"); }

  platform::ads::Advertising& advertising() { return world().state<platform::ads::Advertising>(); }
  LocalAdService& ads() { return session().services().ads(); }

  // The trace's "ad" events, optionally only those with this call or signal.
  std::vector<Json> adEvents() const { return events("ad"); }
  std::vector<Json> calls(const std::string& call, const std::string& format) const;
  std::vector<Json> signals(const std::string& signal, const std::string& format) const;
  // "call show" / "signal closed" for each "ad" event of the format, in order.
  std::vector<std::string> story(const std::string& format) const;

  // Runs right after the services' pump in every frame.
  std::function<void()> afterPump;
};

}  // namespace rs::platform::ads::testing
