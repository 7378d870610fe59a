/*
 * Builds a content folder in the scratch directory and runs its scenes in a game session without a
 * display loop of its own. makeContentFolder writes the build list but not the scene files, so the
 * caller must add them before a scene is loaded. playScene then loads one by its index in that
 * list and steps it frame by frame.
 */
#include "tests/fuzz/targets/play.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/session/session.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz {

namespace fs = std::filesystem;

fs::path makeContentFolder(const std::string& name, int32_t sceneCount) {
  const fs::path root = scratchDir() / name;
  // Clears what an earlier call with this name left, so old scene files cannot be picked up.
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::copy(shippedContent() / "templates", root / "templates", fs::copy_options::recursive);
  fs::copy(shippedContent() / "sounds", root / "sounds", fs::copy_options::recursive);
  std::string build = "{\"scenes\": [";
  for (int32_t i = 0; i < sceneCount; ++i) {
    // For two scenes the list reads "scenes/0.json", "scenes/1.json"; for none it is empty but
    // still valid JSON.
    build += (i ? ", \"scenes/" : "\"scenes/") + std::to_string(i) + ".json\"";
  }
  writeFile(root / "build.json", build + "]}");
  return root;
}

void playScene(const std::shared_ptr<engine::Content>& content, int32_t index, int32_t frames,
               std::initializer_list<int32_t> taps, const engine::Settings* settings) {
  NullStream trace;  // outlives the world, which traces while it goes
  game::SessionOptions options;
  options.content = content;
  if (settings) options.settings = *settings;
  options.trace = &trace;
  game::Session session(std::move(options));
  session.world().loadSceneNow(index);
  // Ends early once the scene asks to quit, so frames is an upper limit.
  for (int32_t i = 0; i < frames && !session.world().device().quitRequested(); ++i) {
    if (std::find(taps.begin(), taps.end(), i) != taps.end()) {
      // Set before the frame call, so that frame i is the one that sees the tap.
      session.world().input().usePressed = true;
    }
    session.frame(5);
  }
}

// A loose check: any message with the word "template" or "sound" passes, whichever file it is
// about.
bool namesPlace(const std::string& message, const std::string& file) {
  return message.find(file) != std::string::npos || message.find("template") != std::string::npos ||
         message.find("sound") != std::string::npos;
}

}  // namespace rs::fuzz
