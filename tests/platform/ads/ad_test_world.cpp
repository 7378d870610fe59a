/*
 * Starts a session with the settings a test asks for, installs the ads fixture scenes on request,
 * and sorts the recorded "ad" events by format. Settings travel in the session's options, so they
 * are in place before the session is built. No scene is loaded until startScene is called, which
 * lets a test feed a script or run without a manager first.
 */
#include "tests/platform/ads/ad_test_world.h"
#include "tests/kit/classes.h"

#include "engine/scene/content.h"

namespace rs::platform::ads::testing {

namespace {

game::SessionOptions withSettings(AdTestWorld::SettingList settings) {
  game::SessionOptions options;
  for (const auto& [key, value] : settings) options.settings.set(key, value);
  return options;
}

}  // namespace

AdTestWorld::AdTestWorld(SettingList settings) : TestSession(withSettings(settings)) {
  // Looks at afterPump anew in every frame, so a test can set, replace or clear it in the middle
  // of a run.
  session().afterServices = [this] {
    if (afterPump) afterPump();
  };
}

void AdTestWorld::startScene(int32_t index) {
  world().setScenes(engine::Content::open(std::filesystem::path(RS_FIXTURES_DIR) / "ads",
                                          rs::test::gameClasses()));
  world().loadSceneNow(index);
}

std::vector<Json> AdTestWorld::calls(const std::string& call, const std::string& format) const {
  std::vector<Json> out;
  for (auto& e : adEvents()) {
    // A signal event has no "call" field; the empty default makes it fail the comparison instead
    // of raising an error.
    if (e.value("call", "") == call && e["format"] == format) out.push_back(e);
  }
  return out;
}

std::vector<Json> AdTestWorld::signals(const std::string& signal, const std::string& format) const {
  std::vector<Json> out;
  for (auto& e : adEvents()) {
    if (e.value("signal", "") == signal && e["format"] == format) out.push_back(e);
  }
  return out;
}

std::vector<std::string> AdTestWorld::story(const std::string& format) const {
  std::vector<std::string> out;
  for (auto& e : adEvents()) {
    if (e["format"] != format) continue;
    // An event without a call is taken to be a signal and must have that field.
    if (e.contains("call")) {
      out.push_back("call " + e["call"].get<std::string>());
    } else {
      out.push_back("signal " + e["signal"].get<std::string>());
    }
  }
  return out;
}

}  // namespace rs::platform::ads::testing
