#include "game/menus/menu_classes.h"

namespace rs::game {

void registerMenuClasses(engine::Registry& registry) {
  registerIntroImage(registry);
  registerMenuButtons(registry);
  registerMenuContacts(registry);
  registerMenuController(registry);
}

}  // namespace rs::game
