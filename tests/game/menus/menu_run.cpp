/*
 * Runs the executable on the menu fixture with a save file prepared beforehand, and reads back
 * from the run's events when the locked-level message appeared or vanished.
 */
#include "tests/game/menus/menu_run.h"

#include "tests/kit/content_copy.h"

namespace rs::test {

std::string menuFixture() {
  return std::string(RS_FIXTURES_DIR) + "/menus";
}

GameRun runMenu(const std::string& scene, const std::string& input,
                const std::map<std::string, int32_t>& stored, int64_t frames) {
  const auto save = freshDir("menu-save") / "save.db";
  // Filled before the run starts, because the run is given this same file as its store.
  seedStore(save, stored);
  return runGame(
      {.content = menuFixture(), .scene = scene, .input = input, .frames = frames, .store = save});
}

std::vector<double> messageShown(const GameRun& run, bool shown) {
  std::vector<double> times;
  for (const auto& e : run.events("enabled", "object", "ClosedLevelText")) {
    if (e["enabled"] == shown) times.push_back(e["time"].get<double>());
  }
  return times;
}

}  // namespace rs::test
