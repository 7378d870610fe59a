#include "game/menus/menu_buttons.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool registered =
    engine::registerClass<Menutiklama>([](auto& b) {
      b.operation("Buton1", &Menutiklama::Buton1)
          .operation("Buton2", &Menutiklama::Buton2)
          .operation("Buton3", &Menutiklama::Buton3);
    }) &&
    engine::registerClass<BallSelect>([](auto& b) {
      b.field("selectball", &BallSelect::selectball).operation("ballType", &BallSelect::ballType);
    });
}  // namespace

}  // namespace rs::game
