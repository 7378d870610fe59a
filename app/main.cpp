#include <iostream>

#include "app/ad_views.h"
#include "app/headless.h"
#include "app/run_config.h"
#include "app/session.h"
#include "render/window.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto config = rs::app::parseCommandLine(argc, argv, exitCode);
  if (!config) return exitCode;
  try {
    rs::app::Session session(*config);
    int code = 0;
    if (config->headless) {
      code = rs::app::runHeadless(session);
    } else {
      session.start();
      rs::render::WindowOptions window{config->width, config->height, config->fullscreen,
                                       session.frameLimit()};
      window.screenshot = config->screenshot;
      // The advertising overlays and banners are drawn over the game.
      rs::app::AdViews adViews(session.game().services().ads());
      window.layers = adViews.layers();
      code = rs::render::runWindow(session.world(), config->content, window);
    }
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
