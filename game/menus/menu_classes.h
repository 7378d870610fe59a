#pragma once

namespace rs::engine {
class Registry;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::game {

// The component classes of the menus, by the names scene files use.
void registerMenuClasses(engine::Registry& registry);

// One function per file, next to the classes it describes.
void registerIntroImage(engine::Registry& registry);
void registerMenuButtons(engine::Registry& registry);
void registerMenuContacts(engine::Registry& registry);
void registerMenuController(engine::Registry& registry);
void registerModeEntries(engine::Registry& registry);
void registerTipCard(engine::Registry& registry);

// The settings the menus read: link addresses, level-select codes.
void declareMenuSettings(engine::SettingsSchema& schema);
void declareLinkSettings(engine::SettingsSchema& schema);
void declareLevelSelectSettings(engine::SettingsSchema& schema);

}  // namespace rs::game
