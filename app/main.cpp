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
    if (config->headless) return rs::app::runHeadless(session);
    session.start();
    rs::render::WindowOptions window{config->width, config->height, config->fullscreen,
                                     session.frameLimit()};
    window.screenshot = config->screenshot;
    // The advertising overlays and banners are drawn over the game.
    rs::app::AdViews adViews(session.game().services().ads());
    window.layers = adViews.layers();
    return rs::render::runWindow(session.world(), config->content, window);
  } catch (const std::exception& e) {
    std::cerr << "ringshot: " << e.what() << '\n';
    return 2;
  }
}
