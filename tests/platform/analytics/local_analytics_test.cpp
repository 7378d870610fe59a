// The local analytics service: the JSON Lines log, the collection switch and
// the dependency check completing on the pump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics/local_analytics.h"
#include "tests/kit/files.h"
#include "tests/kit/trace_log.h"

namespace rs::platform::analytics {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gives each test one trace, one list of warnings and a log path in a fresh directory. Services
// made by service() share all three, so a test can end one service, start another on the same log
// and still read both from one trace. The warning callback holds this fixture's address, so the
// fixture must outlive the services it makes.
struct Fixture {
  test::TraceLog events;  // outlives the trace it listens to
  engine::Trace trace;
  std::vector<std::string> warnings;
  fs::path log = test::freshDir("analytics") / "save.analytics.jsonl";

  Fixture() { events.listenTo(trace); }
  // Overwrites whatever logFile the caller passed, so a test names only the settings it is about.
  // The service is built directly in the caller's variable.
  LocalAnalytics service(LocalAnalyticsConfig config) {
    config.logFile = log;
    return LocalAnalytics(trace, std::move(config),
                          [this](const std::string& m) { warnings.push_back(m); });
  }
  std::vector<Json> lines(const fs::path& file) const { return test::readJsonLines(file); }
  const std::vector<Json>& traced() const { return events.all(); }
};

TEST(LocalAnalytics, EventsAreAppendedToTheLogAndTraced) {
  Fixture f;
  {
    // The block destroys this service before the second one opens the same path. The log then
    // holds 2 + 1 = 3 lines, which fails if the second service truncates the file.
    auto a = f.service({});
    // Advances the service's clock, so the first logged line must carry 2.5 seconds.
    a.pump(2.5);
    a.logEvent(kEventLevelStart);
    a.logEvent("level_up", {{"level", int64_t{7}}, {"score", 99.5}, {"skin", std::string("golf")}});
  }
  {
    auto again = f.service({});
    again.logEvent(kEventLevelEnd);
  }
  const auto lines = f.lines(f.log);
  ASSERT_EQ(lines.size(), 3u) << "appended across runs";
  EXPECT_EQ(lines[0], Json::parse(R"({"seconds": 2.5, "name": "level_start", "parameters": {}})"));
  EXPECT_EQ(lines[1]["parameters"], Json::parse(R"({"level": 7, "score": 99.5, "skin": "golf"})"));
  EXPECT_EQ(lines[2]["name"], "level_end");
  // Nothing about the player or the device.
  for (const auto& l : lines) EXPECT_EQ(l.size(), 3u) << l.dump();
  const auto traced = f.traced();
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0]["event"], "analytics");
  EXPECT_EQ(traced[0]["call"], "log_event");
  EXPECT_EQ(traced[0]["result"], "logged");
}

TEST(LocalAnalytics, NothingIsCollectedWhileCollectionIsOff) {
  Fixture f;
  auto a = f.service({.collectionAtStart = false});
  // Dropped, not held back: switching collection on afterwards must not bring this event into the
  // log, though the trace still records it as not_collected.
  a.logEvent(kEventLevelStart);
  a.setCollectionEnabled(true);
  a.logEvent(kEventLevelEnd);
  const auto lines = f.lines(f.log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "level_end");
  EXPECT_EQ(f.traced()[0]["result"], "not_collected");
}

TEST(LocalAnalytics, BadNamesAreRejectedAndNamed) {
  // In the last two cases the event name "ok" is fine, so only the parameter's name or its text of
  // 101 characters can cause the rejection.
  const std::vector<std::pair<std::string, Parameters>> bad = {
      {"", {}},
      {"9lives", {}},
      {"level start", {}},
      {std::string(41, 'e'), {}},
      {"ok", {{"bad-name", int64_t{1}}}},
      {"ok", {{"text", std::string(101, 't')}}},
  };
  Fixture f;
  auto a = f.service({});
  for (const auto& [name, parameters] : bad) a.logEvent(name, parameters);
  // A rejected event must not even create the file.
  EXPECT_FALSE(fs::exists(f.log));
  const auto traced = f.traced();
  ASSERT_EQ(traced.size(), bad.size());
  for (const auto& e : traced) {
    EXPECT_EQ(e["result"], "rejected");
    EXPECT_FALSE(e["reason"].get<std::string>().empty());
  }
}

TEST(LocalAnalytics, TheDependencyCheckEndsOnThePump) {
  Fixture f;
  auto a = f.service({.dependencies = DependencyStatus::Missing});
  std::vector<DependencyStatus> seen;
  a.checkAndFixDependencies([&](DependencyStatus s) { seen.push_back(s); });
  EXPECT_TRUE(seen.empty());
  // No time passes here, so the callback depends on the pump being called and not on a delay.
  a.pump(0.0);
  EXPECT_EQ(seen, std::vector<DependencyStatus>{DependencyStatus::Missing});
  EXPECT_EQ(a.defaultApp().name, "ringshot");
  const auto traced = f.traced();
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[1]["signal"], "dependencies_checked");
  EXPECT_EQ(traced[1]["status"], "missing");
}

TEST(LocalAnalytics, ALogThatCannotBeWrittenIsReportedOnce) {
  Fixture f;
  // Opening a directory for writing fails even for root, which a read-only file would not
  // guarantee.
  fs::create_directories(f.log);  // a folder where the file should be
  auto a = f.service({});
  a.logEvent(kEventLevelStart);
  a.logEvent(kEventLevelEnd);
  // Two failed writes give one warning. ASSERT stops the test before the next line indexes an
  // empty list.
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings[0].find(f.log.string()), std::string::npos);
  EXPECT_EQ(f.traced().size(), 2u) << "the trace still has both";
}

}  // namespace
}  // namespace rs::platform::analytics
