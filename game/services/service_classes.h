#pragma once

namespace rs::engine {
class Registry;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::game {

// The component classes of the game's side of the services, by the names scene files use.
void registerServiceClasses(engine::Registry& registry);

// One function per file, next to the classes it describes.
void registerAnalyticsStartup(engine::Registry& registry);
void registerContinueRelay(engine::Registry& registry);
void registerLevelLog(engine::Registry& registry);
void registerPlaceholders(engine::Registry& registry);
void registerPlayGameScript(engine::Registry& registry);
void registerReward(engine::Registry& registry);
void registerRewardedContinue(engine::Registry& registry);
void registerRewardedTimedContinue(engine::Registry& registry);

// The settings the services read: the continue's ad unit, the leaderboard
// and every game-service identifier.
void declareServiceSettings(engine::SettingsSchema& schema);
void declareContinueAdSettings(engine::SettingsSchema& schema);
void declarePlayGameScriptSettings(engine::SettingsSchema& schema);
void declareGameServiceIdSettings(engine::SettingsSchema& schema);

}  // namespace rs::game
