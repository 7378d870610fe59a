#include "game/menus/tip_card.h"

#include "engine/scene/class_builder.h"
#include "game/levels/level_controller.h"
#include "game/menus/menu_classes.h"

namespace rs::game {

void TipCard::onCreate() {
  card->setActive(true);
}

void TipCard::onFrame() {
  // A level that ends untouched (a countdown run out) takes its tip away too.
  const auto* level = tryFindObjectOfType<LevelController>();
  const bool ended = level && (level->isFail || level->winStands());
  if (!input().usePressed && !ended) return;
  card->setActive(false);
  setEnabled(false);
}

void registerTipCard(engine::Registry& registry) {
  engine::registerClass<TipCard>(registry, [](auto& b) { b.field("card", &TipCard::card); });
}

}  // namespace rs::game
