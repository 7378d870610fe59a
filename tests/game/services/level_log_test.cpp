// The analytics bindings: level start and end events per load of a level, and
// the start-up of the analytics service.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/world.h"
#include "game/services/analytics_startup.h"
#include "game/services/level_log.h"
#include "platform/analytics/local_analytics.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

using Json = nlohmann::json;

std::vector<std::string> logged(const LevelWorld& w) {
  std::vector<std::string> out;
  for (const auto& e : w.events("analytics", "call", "log_event")) out.push_back(e["name"]);
  return out;
}

// On the shipped content: every level holds a LevelLog, the menu none.
TEST(LevelLog, OneStartAndOneEndPerLoadAlsoOnRestart) {
  LevelWorld w;
  w.load(1);
  w.frames(3);
  w.world().loadScene(1);  // restart
  w.frames(3);
  w.world().loadScene(4);
  w.frames(3);
  w.world().loadScene(0);  // a scene without the component
  w.frames(3);
  EXPECT_EQ(logged(w), (std::vector<std::string>{"level_start", "level_end", "level_start",
                                                 "level_end", "level_start", "level_end"}));
  // Each end comes with the load that unloads its scene, each start with the
  // creation that follows it.
  const auto loads = w.events("scene_load");
  const auto events = w.events("analytics", "call", "log_event");
  ASSERT_EQ(loads.size(), 4u);
  for (size_t i = 1; i < loads.size(); ++i) {
    EXPECT_EQ(events[2 * i - 1]["frame"], loads[i]["frame"]) << "load " << i;
    if (i < 3) {
      EXPECT_EQ(events[2 * i]["frame"], loads[i]["frame"].get<int>() + 1) << "load " << i;
    }
  }
  for (const auto& e : events) {
    EXPECT_EQ(e["parameters"], Json::object());
    EXPECT_EQ(e["result"], "logged");
  }
}

// A world in code whose analytics keep their own trace, so that they can
// outlive the world as the run's services do.
struct AnalyticsWorld {
  test::TraceLog log;  // outlives the trace it listens to
  engine::Trace trace;
  platform::analytics::LocalAnalytics analytics;
  std::unique_ptr<engine::World> world;

  explicit AnalyticsWorld(platform::analytics::LocalAnalyticsConfig config = {})
      : analytics(trace, std::move(config), nullptr),
        world(std::make_unique<engine::World>(engine::WorldOptions{.logToStderr = false})) {
    log.listenTo(trace);
    world->provide<platform::analytics::Analytics>(&analytics);
    world->onInput = [this] { analytics.pump(world->realTime()); };
  }
  // "call" or "signal" of each analytics event, with the event name or status.
  std::vector<std::string> story() const {
    std::vector<std::string> lines;
    for (const Json& j : log.all()) {
      if (j.contains("call")) {
        lines.push_back(j["call"].get<std::string>() +
                        (j.contains("name") ? " " + j["name"].get<std::string>() + " " +
                                                  j["result"].get<std::string>()
                                            : ""));
      } else {
        lines.push_back(j["signal"].get<std::string>() + " " + j["status"].get<std::string>());
      }
    }
    return lines;
  }
};

TEST(LevelLog, RemovingTheObjectOrEndingTheRunEndsTheLevel) {
  AnalyticsWorld w;
  engine::GameObject& first = w.world->createObject("Analytics");
  first.addComponent<game::LevelLog>();
  w.world->frame(5);
  w.world->destroy(first);
  w.world->frame(5);
  w.world->createObject("Analytics").addComponent<game::LevelLog>();
  w.world->frame(5);
  w.world.reset();
  EXPECT_EQ(w.story(), (std::vector<std::string>{
                           "log_event level_start logged", "log_event level_end logged",
                           "log_event level_start logged", "log_event level_end logged"}));
}

TEST(AnalyticsStartup, SwitchesCollectionOnOnceTheCheckHasEndedWhateverItFound) {
  AnalyticsWorld w(
      {.collectionAtStart = false, .dependencies = platform::analytics::DependencyStatus::Missing});
  w.world->createObject("Startup").addComponent<game::AnalyticsStartup>();
  w.world->createObject("Analytics").addComponent<game::LevelLog>();
  w.world->frame(5);
  EXPECT_EQ(w.story(), (std::vector<std::string>{"check_dependencies",
                                                 "log_event level_start not_collected"}));
  w.world->frame(5);
  EXPECT_TRUE(w.analytics.collectionEnabled());
  w.world.reset();
  EXPECT_EQ(w.story(),
            (std::vector<std::string>{"check_dependencies", "log_event level_start not_collected",
                                      "dependencies_checked missing", "default_app",
                                      "set_collection", "log_event level_end logged"}));
}

}  // namespace
}  // namespace rs::test
