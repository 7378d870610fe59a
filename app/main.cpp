#include <malloc.h>

#include <iostream>

#include "app/desktop_device.h"
#include "app/headless.h"
#include "app/preferences_file.h"
#include "app/run_config.h"
#include "app/session.h"
#include "app/xdg_paths.h"
#include "game/field/lifetime.h"
#include "game/menus/menu_controller.h"
#include "render/notices.h"
#include "render/window.h"

namespace {

// The window on top of the session, with what a desktop program adds: the
// device that tells of a link that did not open and rumbles a gamepad, and
// the player's preferences.
int runInWindow(rs::app::Session& session, const rs::app::RunConfig& config) {
  session.start();
  // The first scene's parsed file, freed now, was the largest thing the
  // start held: its pages go back before the window's own are taken, so
  // that they are not counted twice.
  malloc_trim(0);
  rs::render::WindowOptions window{config.width, config.height, config.fullscreen,
                                   config.seconds ? std::nullopt : session.frameLimit()};
  window.timeLimit = config.seconds;
  window.screenshot = config.screenshot;
  // A scripted play is a test's or a tool's: it comes out as headless.
  if (session.game().script()) window.fixedFrameTicks = session.game().frameTicks();
  // The advertising overlays and banners are drawn over the game.
  window.layers = session.layers();
  // A link that does not open says so, and the player still gets the address.
  rs::render::Notices notices;
  rs::app::DesktopDevice device(session.world(), rs::platform::LocalDevice::userOpener(),
                                [&notices](const std::string& address, const std::string& why) {
                                  rs::render::tellLinkNotOpened(notices, address, why);
                                });
  session.world().provide<rs::platform::Device>(&device);
  window.notices = &notices;
  window.afterFrame = [&device] { device.poll(); };
  // The player's preferences, in the config folder, never in the save file.
  auto warn = [](const std::string& m) { std::cerr << "ringshot: " << m << '\n'; };
  const rs::app::PreferencesFile prefsFile(rs::app::configFolder() / "preferences.json");
  rs::render::DesktopPrefs prefs = prefsFile.load(warn);
  rs::render::DesktopPrefs saved = prefs;
  window.prefs = &prefs;
  window.prefsChanged = [&] {
    if (prefs == saved) return;
    prefsFile.save(prefs, warn);
    saved = prefs;
  };
  // The menu's mute mark follows a sound turned off or on in the settings.
  window.soundChanged = [&session] {
    for (auto* menu : session.world().findObjectsOfType<rs::game::nextlevel>()) {
      // A scene whose mark is gone keeps its look; the sound is set all the same.
      try {
        menu->showSoundState();
      } catch (const std::exception& e) {
        session.world().log(std::string("the mute mark cannot follow the sound: ") + e.what());
      }
    }
  };
  // What lives for a moment only (an explosion) is a burst, which reduced
  // motion does not show.
  window.burst = [](const rs::engine::GameObject& o) {
    return o.getComponent<rs::game::Lifetime>() != nullptr;
  };
  // The game's vibrations rumble a gamepad, unless the player said no.
  rs::render::Gamepads gamepads;
  window.gamepads = &gamepads;
  device.rumble = [&](int32_t ms) {
    if (prefs.vibration) gamepads.rumble(ms);
  };
  const int code = rs::render::runWindow(session.world(), config.content, window);
  session.world().provide<rs::platform::Device>(&session.game().services().device());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  auto config = rs::app::parseCommandLine(argc, argv, exitCode);
  if (!config) return exitCode;
  try {
    rs::app::Session session(*config);
    const int code =
        config->headless ? rs::app::runHeadless(session) : runInWindow(session, *config);
    if (!session.world().trace().finish()) {
      std::cerr << "ringshot: --trace: " << *config->trace << " could not be written whole\n";
      return code != 0 ? code : 1;
    }
    return code;
  } catch (const std::exception& e) {
    std::cerr << "ringshot: " << e.what() << '\n';
    return 2;
  }
}
