/*
 * Plays a session up to its frame limit without a window, then saves the screenshot if one was
 * asked for; a failed save gives exit code 1.
 */
#include "app/headless.h"

#include "app/session.h"
#include "render/screenshot.h"

namespace rs::app {

int runHeadless(Session& session) {
  session.start();
  session.game().play(session.frameLimit().value_or(600));
  if (session.config().screenshot) {
    return render::saveScreenshot(session.world(), session.config().content,
                                  *session.config().screenshot)
               ? 0
               : 1;
  }
  return 0;
}

}  // namespace rs::app
