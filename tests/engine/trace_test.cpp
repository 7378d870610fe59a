// The trace's listeners: each event as it is made, beside the JSON Lines text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/trace/trace.h"

namespace rs::engine {
namespace {

TEST(TraceListen, AListenerGetsTheFieldsTheLineIsMadeOf) {
  Trace trace;
  std::ostringstream text;
  trace.open(&text);
  std::vector<std::string> seen;
  trace.listen([&](const TraceEvent& e) {
    seen.push_back(std::string(e.kind) + " " + std::to_string(e.frame) + " " +
                   std::to_string(e.time) + " " + e.text("key", "-") + " " +
                   std::to_string(e.number("value", -1)) + " " + (e.flag("on") ? "on" : "off") +
                   " " + e.line().dump());
  });
  trace.setClock(3, 1.0 / 60.0 * 4.0);
  trace.event("store", {{"key", "death"}, {"type", "int"}, {"value", 2}});
  trace.event("active", {{"object", "WinScreen"}, {"on", true}});
  ASSERT_EQ(seen.size(), 2u);
  // The line a listener sees is the stream's, byte for byte.
  std::istringstream lines(text.str());
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first,
            R"({"frame":3,"time":0.066667,"event":"store","key":"death","type":"int","value":2})");
  EXPECT_EQ(seen[0], "store 3 0.066667 death 2 off " + first);
  // A missing field or one of another type gives the fallback.
  EXPECT_EQ(seen[1], "active 3 0.066667 - -1 on " + second);
}

TEST(TraceListen, ListenersComeAndGoWhileAnEventIsHandedOut) {
  Trace trace;
  std::vector<std::string> seen;
  Trace::ListenerId second = 0;
  const Trace::ListenerId first = trace.listen([&](const TraceEvent& e) {
    seen.push_back("first " + std::string(e.kind));
    if (e.is("a")) {
      // Added now: it gets the next event, not this one.
      trace.listen(
          [&](const TraceEvent& later) { seen.push_back("late " + std::string(later.kind)); });
    }
  });
  second = trace.listen([&](const TraceEvent& e) {
    seen.push_back("second " + std::string(e.kind));
    // Gone from the next event on, and this call still ends well.
    trace.unlisten(second);
  });
  EXPECT_TRUE(trace.enabled()) << "a listener alone takes the events";
  trace.event("a");
  trace.event("b");
  trace.unlisten(first);
  trace.event("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"first a", "second a", "first b", "late b", "late c"}));
}

TEST(TraceListen, NobodyListeningNothingWritten) {
  Trace trace;
  EXPECT_FALSE(trace.enabled());
  trace.event("a", {{"x", 1}});
  const Trace::ListenerId id = trace.listen([](const TraceEvent&) {});
  trace.unlisten(id);
  EXPECT_FALSE(trace.enabled());
}

// A listener that names its kinds is handed those alone, and a kind nobody
// takes is not made: the stream, when open, still takes every kind.
TEST(TraceListen, AListenerOfSomeKindsGetsThoseAndMakesNoOthersWanted) {
  Trace trace;
  std::vector<std::string> logs;
  std::vector<std::string> all;
  trace.listen([&](const TraceEvent& e) { logs.push_back(std::string(e.kind)); }, {"log"});
  EXPECT_TRUE(trace.enabled("log"));
  EXPECT_FALSE(trace.enabled("text"));
  trace.event("text", {{"text", "1"}});
  trace.event("log", {{"message", "m"}});
  EXPECT_EQ(logs, (std::vector<std::string>{"log"}));

  const Trace::ListenerId id =
      trace.listen([&](const TraceEvent& e) { all.push_back(std::string(e.kind)); });
  EXPECT_TRUE(trace.enabled("text"));
  trace.event("text", {{"text", "2"}});
  EXPECT_EQ(all, (std::vector<std::string>{"text"}));
  EXPECT_EQ(logs, (std::vector<std::string>{"log"}));
  trace.unlisten(id);
  EXPECT_FALSE(trace.enabled("text"));

  std::ostringstream text;
  trace.open(&text);
  EXPECT_TRUE(trace.enabled("text"));
  trace.event("text", {{"text", "3"}});
  EXPECT_NE(text.str().find(R"("text":"3")"), std::string::npos);
  EXPECT_EQ(logs, (std::vector<std::string>{"log"}));
}

}  // namespace
}  // namespace rs::engine
