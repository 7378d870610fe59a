// The game's writes in the trace: each once, when it is safe, and only to
// those who take its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "engine/trace/trace.h"

namespace rs::engine {
namespace {

TEST(PrefsTrace, AWriteNobodyTookIsNeverShownLater) {
  Trace trace;
  Prefs prefs(trace);
  std::vector<std::string> seen;
  trace.listen(
      [&](const TraceEvent& e) {
        seen.push_back(std::string(e.kind) + " " + e.text("key") + e.text("entry"));
      },
      {"log"});
  prefs.setInt("before", 1);
  prefs.setRecord("daily", "early", {{"score", 3}});
  EXPECT_TRUE(seen.empty());

  trace.listen(
      [&](const TraceEvent& e) {
        seen.push_back(std::string(e.kind) + " " + e.text("key") + e.text("entry"));
      },
      {"store", "record"});
  prefs.setFloat("after", 2.5f);
  prefs.setRecord("daily", "late", {{"score", 4}});
  EXPECT_EQ(seen, (std::vector<std::string>{"store after", "record late"}));
  EXPECT_EQ(prefs.getInt("before"), 1);  // kept, though never shown
}

}  // namespace
}  // namespace rs::engine
