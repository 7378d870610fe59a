/*
 * Copies a content folder file by file for a test, then shortens the copied build list through
 * editJson, so the edit lands in the copy and not in the source.
 */
#include "tests/tools/content_copy.h"

#include <fstream>

#include "tests/kit/game_run.h"

namespace rs::test {

std::filesystem::path copyShippedContent(const std::string& name, int scenes) {
  namespace fs = std::filesystem;
  const fs::path from = levelFixtures();
  const fs::path to = freshDir(name) / "content";
  fs::create_directories(to / "scenes");
  for (const char* dir : {"templates", "sounds"}) {
    fs::copy(from / dir, to / dir, fs::copy_options::recursive);
  }
  if (fs::exists(from / "settings.json")) fs::copy(from / "settings.json", to / "settings.json");
  fs::create_directories(to / "solutions");
  for (int n = 0; n < scenes; ++n) {
    const std::string file = std::to_string(n);
    fs::copy(from / "scenes" / (file + ".json"), to / "scenes" / (file + ".json"));
    // Scene 0 is not looked up here, and a level with no solution file is copied without one.
    if (n > 0 && fs::exists(from / "solutions" / (file + ".txt"))) {
      fs::copy(from / "solutions" / (file + ".txt"), to / "solutions" / (file + ".txt"));
    }
  }
  fs::copy(from / "build.json", to / "build.json");
  // The list must name only scenes copied above: with 2, entries 0 and 1 stay. It needs at least
  // that many entries, or the erase starts past its end.
  editJson(to / "build.json", [scenes](nlohmann::json& b) {
    auto& list = b["scenes"];
    list.erase(list.begin() + scenes, list.end());
  });
  return to;
}

void editJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json j;
  {
    std::ifstream in(file);
    j = nlohmann::json::parse(in);
  }
  // A parse error or a throwing edit leaves the file untouched, as it is reopened and truncated
  // only afterwards.
  edit(j);
  std::ofstream(file) << j.dump(1) << '\n';
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

}  // namespace rs::test
