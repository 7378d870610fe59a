#include <iostream>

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
    return rs::render::runWindow(
        session.world(), config->content,
        {config->width, config->height, config->fullscreen, session.frameLimit()});
  } catch (const std::exception& e) {
    std::cerr << "ringshot: " << e.what() << '\n';
    return 2;
  }
}
