// The tips table and the levels: every kind of piece the shipped levels use
// has its line, every line is of a kind some level uses, and the line shows
// on the first level with that kind and on no other. The kinds are read from
// the scenes themselves, not from the table the generator wrote them from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The parser throws on empty input, so a file that cannot be opened fails the test instead of
// passing for empty content.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Depth first, the object before its children, so that a piece nested under another is found too.
void walk(const json& object, const std::function<void(const json&)>& visit) {
  visit(object);
  if (object.contains("children")) {
    for (const json& c : object["children"]) walk(c, visit);
  }
}

bool hasClass(const json& object, const std::string& cls) {
  if (!object.contains("components")) return false;
  for (const json& c : object["components"]) {
    if (c.value("class", "") == cls) return true;
  }
  return false;
}

// What a level scene shows the player, by kind of piece.
std::set<std::string> kindsIn(const json& scene) {
  std::set<std::string> kinds;
  // Gears and heights are gathered over the whole scene and judged after the walk, since the ring
  // and the launcher may come in either order.
  int gears = 0;
  float ringY = 0.0f;
  float launcherY = 0.0f;
  for (const json& root : scene["objects"]) {
    walk(root, [&](const json& o) {
      const std::string tag = o.value("tag", "");
      for (const char* zone : {"effect", "effect2", "effect3", "kucuk"}) {
        if (tag == zone) kinds.insert(zone);
      }
      if (tag == "engel") kinds.insert("bars");
      if (hasClass(o, "PushingSpawner")) kinds.insert("kickback");
      if (hasClass(o, "comboScript")) kinds.insert("combo");
      if (hasClass(o, "GameManager2")) kinds.insert("timed");
      if (hasClass(o, "SpawnTopSayisiz")) kinds.insert("twin");
      const std::string name = o.value("name", "");
      // With position 0, rfind is a starts-with test: "Gear" and "Gear2" both count.
      if (name.rfind("Gear", 0) == 0) ++gears;
      if (name == "Ring") ringY = o["transform"]["position"][1];
      if (name == "Launcher") {
        launcherY = o["transform"]["position"][1];
        for (const json& c : o["components"]) {
          if (c.contains("topPrefab") &&
              c["topPrefab"]["template"].get<std::string>().find("Kirmizi") != std::string::npos) {
            kinds.insert("red");
          }
        }
      }
    });
  }
  if (gears > 0) kinds.insert("gears");
  // Two gears give both kinds, one gear gives "gears" alone.
  if (gears > 1) kinds.insert("rings");
  // Strictly above: a launcher at 3 over a ring at 1 counts, equal heights do not, nor does a
  // scene with neither, where both stay 0.
  if (launcherY > ringY) kinds.insert("down");
  return kinds;
}

// Only texts at or under a root object named "Tip" count; a Text elsewhere in the scene is
// ignored.
std::vector<std::string> tipLines(const json& scene) {
  std::vector<std::string> lines;
  for (const json& root : scene["objects"]) {
    if (root.value("name", "") != "Tip") continue;
    walk(root, [&](const json& o) {
      if (!o.contains("components")) return;
      for (const json& c : o["components"]) {
        if (c.value("class", "") == "Text") lines.push_back(c["text"]);
      }
    });
  }
  return lines;
}

TEST(Tips, EveryKindOfPieceHasItsLineOnTheFirstLevelThatUsesIt) {
  const fs::path content = fs::path(RS_SOURCE_DIR) / "content";
  const json tips = readJson(content / "tips.json")["tips"];
  const json build = readJson(content / "build.json");
  std::set<std::string> met;
  std::set<std::string> used;
  // Scene 0 is the menu, so a level's number is its index in the build list.
  for (size_t n = 1; n < build["scenes"].size(); ++n) {
    const json scene = readJson(content / build["scenes"][n].get<std::string>());
    const std::set<std::string> kinds = kindsIn(scene);
    std::vector<std::string> expected;
    for (const std::string& k : kinds) {
      used.insert(k);
      EXPECT_TRUE(tips.contains(k)) << "level " << n << " uses \"" << k << "\", which has no tip";
      // If level 1 has {gears} and level 2 {gears, rings}, level 2 is expected to show the line
      // for "rings" alone.
      if (!met.count(k) && tips.contains(k)) expected.push_back(tips[k]);
    }
    // Added only once `expected` is complete, or no kind would ever count as new.
    met.insert(kinds.begin(), kinds.end());
    std::vector<std::string> shown = tipLines(scene);
    // The order of the lines is free, but a line shown twice still fails, as these are vectors and
    // not sets.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "level " << n;
  }
  for (const auto& [kind, line] : tips.items()) {
    EXPECT_TRUE(used.count(kind)) << "the tip for \"" << kind << "\" is shown by no level";
  }
}

}  // namespace
}  // namespace rs::test
