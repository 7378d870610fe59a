#include "app/headless.h"

#include "app/session.h"
#include "render/screenshot.h"

namespace rs::app {

int runHeadless(Session& session) {
  session.start();
  engine::World& world = session.world();
  const int64_t frames = session.frameLimit().value_or(600);
  for (int64_t i = 0; i < frames && !world.device().quitRequested(); ++i) {
    world.frame(session.headlessFrameTicks());
  }
  if (session.config().screenshot) {
    return render::saveScreenshot(world, session.config().content, *session.config().screenshot)
               ? 0
               : 1;
  }
  return 0;
}

}  // namespace rs::app
