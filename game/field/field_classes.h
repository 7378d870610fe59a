#pragma once

namespace rs::engine {
class Registry;
}

namespace rs::game {

// The component classes of what moves on the playing field, by the names scene files use.
void registerFieldClasses(engine::Registry& registry);

// One function per file, next to the classes it describes.
void registerBalls(engine::Registry& registry);
void registerBallSkin(engine::Registry& registry);
void registerBallWithEndScreen(engine::Registry& registry);
void registerComboZones(engine::Registry& registry);
void registerCounters(engine::Registry& registry);
void registerLaunchers(engine::Registry& registry);
void registerLifetime(engine::Registry& registry);
void registerPressStepper(engine::Registry& registry);
void registerPushedBody(engine::Registry& registry);
void registerPushingSpawner(engine::Registry& registry);
void registerRingStopper(engine::Registry& registry);
void registerRingTouch(engine::Registry& registry);
void registerRings(engine::Registry& registry);
void registerStickPin(engine::Registry& registry);

}  // namespace rs::game
