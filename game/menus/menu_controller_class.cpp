// The menu controller as scenes see it: its fields and every operation that a
// button, a text field or an animation event may bind.
#include <utility>

#include "engine/scene/class_builder.h"
#include "game/field/ball_skin.h"
#include "game/menus/menu_classes.h"
#include "game/menus/menu_controller.h"

namespace rs::game {

namespace {

template <class B, size_t... I>
void describeSkins(B& b, std::index_sequence<I...>) {
  (b.operation(kSkins[I].operation, &nextlevel::selectSkin<static_cast<int32_t>(I)>), ...);
}

}  // namespace

void registerMenuController(engine::Registry& registry) {
  engine::registerClass<nextlevel>(registry, [](auto& b) {
    b.field("levelyukle", &nextlevel::levelyukle)
        .field("sonLevel", &nextlevel::sonLevel)
        .field("acilanLeveller", &nextlevel::acilanLeveller)
        .field("muteOff", &nextlevel::muteOff)
        .field("closedLevelText", &nextlevel::closedLevelText)
        .field("skinMarks", &nextlevel::skinMarks)
        .operation("LevelSelect", &nextlevel::LevelSelect)
        .operation("bolum_ac", &nextlevel::bolum_ac)
        .operation("ButtonClick", &nextlevel::ButtonClick)
        .operation("reStart", &nextlevel::reStart)
        .operation("ContinueGame", &nextlevel::ContinueGame)
        .operation("EXitGame", &nextlevel::EXitGame)
        .operation("Mute", &nextlevel::Mute)
        .operation("LinkeYonlendir", &nextlevel::LinkeYonlendir)
        .operation("İosLinki", &nextlevel::İosLinki)
        .operation("Instagram", &nextlevel::Instagram)
        .operation("totalScore", &nextlevel::totalScore)
        .operation("Adgoster", &nextlevel::Adgoster)
        .operation("Devam", &nextlevel::Devam)
        .operation("YeniReklamAl", &nextlevel::YeniReklamAl);
    // The index sequence takes its length from kSkins at compile time, so a skin added there gets
    // its operation without another line here.
    describeSkins(b, std::make_index_sequence<kSkins.size()>{});
  });
}

}  // namespace rs::game
