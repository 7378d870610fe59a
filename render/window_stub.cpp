/*
 * Offers a window run and a screenshot that do no work: each says so on stderr and reports
 * failure, with 2 or false.
 */
#include <iostream>

#include "render/screenshot.h"
#include "render/window.h"

namespace rs::render {

int runWindow(engine::World&, const std::filesystem::path&, const WindowOptions&) {
  std::cerr << "ringshot: the window is not built yet; run with --headless\n";
  return 2;
}

bool saveScreenshot(engine::World&, const std::filesystem::path&, const std::filesystem::path&) {
  std::cerr << "ringshot: screenshots are not built yet\n";
  return false;
}

}  // namespace rs::render
