// The level validator over the shipped content, and over copies of it with
// one fault each.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/kit/content_copy.h"
#include "tools/validate/validate.h"

namespace rs::test {
namespace {

std::string lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += "  " + f + "\n";
  return out;
}

// The first component of the class in a scene, searched through children.
nlohmann::json* component(nlohmann::json& objects, const std::string& cls) {
  for (auto& o : objects) {
    if (o.contains("components")) {
      for (auto& c : o["components"]) {
        if (c.value("class", "") == cls) return &c;
      }
    }
    if (o.contains("children")) {
      if (auto* found = component(o["children"], cls)) return found;
    }
  }
  return nullptr;
}

TEST(Validate, ShippedContentHasNoFault) {
  // Left alone, a level runs every hook of its start and its first seconds,
  // and a timed level (30 s at most) its countdown's end. The classic give-up
  // at 100 s is one code path for every level, played on the fixtures; the
  // command's default (102 s) covers it too, in 12 s for the hundred levels
  // optimised. Under the sanitizers that default would take two and a half minutes.
  tools::ValidateOptions options;
  options.idleSeconds = 32.0;
  const auto report =
      tools::validateContent(std::filesystem::path(RS_SOURCE_DIR) / "content", options);
  EXPECT_TRUE(report.faults.empty()) << lines(report.faults);
  EXPECT_EQ(report.scenes, 101);
}

struct BrokenCopy {
  const char* name;
  std::function<void(const std::filesystem::path&)> breakIt;
  std::string expected;  // in the one fault line
};

void PrintTo(const BrokenCopy& c, std::ostream* os) {
  *os << c.name;
}

class ValidateBroken : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(ValidateBroken, ReportsTheFaultNamingTheLevel) {
  const BrokenCopy& c = GetParam();
  const auto dir = copyShippedContent(std::string("validate-") + c.name, 3);
  // The copy is sound before it is broken.
  tools::ValidateOptions quick;
  quick.idleSeconds = 4.0;
  quick.menuSeconds = 1.0;
  ASSERT_TRUE(tools::validateContent(dir, quick).faults.empty())
      << lines(tools::validateContent(dir, quick).faults);
  c.breakIt(dir);
  const auto report = tools::validateContent(dir, quick);
  // One fault may show in more than one run of a level (left alone and
  // replayed), or in the level that leads to it.
  ASSERT_FALSE(report.faults.empty());
  bool found = false;
  for (const auto& f : report.faults) found = found || f.find(c.expected) != std::string::npos;
  EXPECT_TRUE(found) << lines(report.faults);
}

const BrokenCopy kBroken[] = {
    {"missing_solution", [](const auto& d) { std::filesystem::remove(d / "solutions" / "2.txt"); },
     "level 2: no solution"},
    // The second ball follows the first into its pin.
    {"losing_solution",
     [](const auto& d) { writeFile(d / "solutions" / "1.txt", "1.5 use\n1.55 use\n"); },
     "the level fails at"},
    {"short_solution", [](const auto& d) { writeFile(d / "solutions" / "1.txt", "1.5 use\n"); },
     "the level is not won"},
    {"unreadable_solution",
     [](const auto& d) { writeFile(d / "solutions" / "2.txt", "1.5 use\nsoon use\n"); }, "2.txt:2"},
    {"stale_solution", [](const auto& d) { writeFile(d / "solutions" / "9.txt", "1.5 use\n"); },
     "no level 9 in the build list"},
    {"malformed_scene",
     [](const auto& d) { writeFile(d / "scenes" / "2.json", "{\"objects\": ["); },
     "level 2: does not load"},
    // Loads, but the controller's creation looks past the end of its list.
    {"hook_error",
     [](const auto& d) {
       editJson(d / "scenes" / "1.json", [](nlohmann::json& s) {
         (*component(s["objects"], "GameManager"))["ballSpecs"] = nlohmann::json::array();
       });
     },
     "level 1 (left alone): hook error"},
};

INSTANTIATE_TEST_SUITE_P(Faults, ValidateBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rs::test
