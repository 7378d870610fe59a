/*
 * Makes the fixed level buttons and the skin button usable from scenes, by registering each class
 * with the names under which its operations, and the skin button's one field, are bound.
 */
#include "game/menus/menu_buttons.h"

#include "engine/scene/class_builder.h"
#include "game/menus/menu_classes.h"

namespace rs::game {

void registerMenuButtons(engine::Registry& registry) {
  engine::registerClass<Menutiklama>(registry, [](auto& b) {
    b.operation("Buton1", &Menutiklama::Buton1)
        .operation("Buton2", &Menutiklama::Buton2)
        .operation("Buton3", &Menutiklama::Buton3);
  });
  engine::registerClass<BallSelect>(registry, [](auto& b) {
    b.field("selectball", &BallSelect::selectball).operation("ballType", &BallSelect::ballType);
  });
}

}  // namespace rs::game
