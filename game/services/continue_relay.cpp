#include "game/services/continue_relay.h"

#include "engine/scene/class_builder.h"
#include "game/services/rewarded_continue.h"
#include "game/services/rewarded_timed_continue.h"
#include "game/services/service_classes.h"

namespace rs::game {

void ContinueRelay::odulbutonu() {
  if (auto* classic = tryFindObjectOfType<reklamdeneme>()) {
    classic->odulbutonu();
    return;
  }
  // Unguarded like every lookup of the game: with no continue component the
  // press is reported as an error and does nothing.
  findObjectOfType<reklamodulzamanli>().odulbutonu();
}

void registerContinueRelay(engine::Registry& registry) {
  engine::registerClass<ContinueRelay>(
      registry, [](auto& b) { b.operation("odulbutonu", &ContinueRelay::odulbutonu); });
}

}  // namespace rs::game
