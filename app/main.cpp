#include <iostream>

#include "app/desktop_device.h"
#include "app/headless.h"
#include "app/preferences_file.h"
#include "app/run_config.h"
#include "app/session.h"
#include "app/xdg_paths.h"
#include "engine/settings/settings.h"
#include "render/notices.h"
#include "render/window.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto config = rs::app::parseCommandLine(argc, argv, exitCode);
  if (!config) return exitCode;
  try {
    rs::app::Session session(*config);
    if (config->headless) return rs::app::runHeadless(session);
    session.start();
    rs::render::WindowOptions window{config->width, config->height, config->fullscreen,
                                     session.frameLimit()};
    window.screenshot = config->screenshot;
    // The advertising overlays and banners are drawn over the game.
    window.layers = session.layers();
    // A link that does not open says so, and the player still gets the address.
    rs::render::Notices notices;
    rs::app::DesktopDevice device(
        session.world(), session.game().settings().getText(rs::platform::kLinkOpenerSetting),
        [&notices](const std::string& address, const std::string& why) {
          const bool copied = rs::render::copyToClipboard(address);
          notices.post("The link did not open (" + why + ")\n" +
                       (copied ? "Copied to the clipboard: " : "The address: ") + address);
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
    // The game's vibrations rumble a gamepad, unless the player said no.
    rs::render::Gamepads gamepads;
    window.gamepads = &gamepads;
    device.rumble = [&](int32_t ms) {
      if (prefs.vibration) gamepads.rumble(ms);
    };
    const int code = rs::render::runWindow(session.world(), config->content, window);
    session.world().provide<rs::platform::Device>(&session.game().services().device());
    return code;
  } catch (const std::exception& e) {
    std::cerr << "ringshot: " << e.what() << '\n';
    return 2;
  }
}
