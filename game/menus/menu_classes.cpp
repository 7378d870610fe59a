/*
 * Gathers the menus' registration and settings functions behind two calls; a new menu class needs
 * its function called from here as well.
 */
#include "game/menus/menu_classes.h"

namespace rs::game {

void registerMenuClasses(engine::Registry& registry) {
  registerIntroImage(registry);
  registerMenuButtons(registry);
  registerMenuContacts(registry);
  registerMenuController(registry);
  registerModeEntries(registry);
  registerTipCard(registry);
}

void declareMenuSettings(engine::SettingsSchema& schema) {
  declareLinkSettings(schema);
  declareLevelSelectSettings(schema);
}

}  // namespace rs::game
