/*
 * Gathers the registration of the field's component classes into one call; a new register function
 * must be added here as well, or its classes stay unknown to the registry.
 */
#include "game/field/field_classes.h"

namespace rs::game {

void registerFieldClasses(engine::Registry& registry) {
  registerBalls(registry);
  registerBallSkin(registry);
  registerBallWithEndScreen(registry);
  registerComboZones(registry);
  registerCounters(registry);
  registerLaunchers(registry);
  registerLifetime(registry);
  registerPressStepper(registry);
  registerPushedBody(registry);
  registerPushingSpawner(registry);
  registerRingStopper(registry);
  registerRingTouch(registry);
  registerRings(registry);
  registerStickPin(registry);
}

}  // namespace rs::game
