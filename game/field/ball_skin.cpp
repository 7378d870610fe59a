/*
 * Colours a ball's sprite and those of its direct children from the skin table, using the
 * component's own skin number or, when that is negative, the stored choice.
 */
#include "game/field/ball_skin.h"

#include "engine/media/sprite.h"
#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

const Skin& skinOf(int32_t skin) {
  // The table has 8 skins, so 0 to 7 pass; 8 or -1 gives skin 0.
  return kSkins[skin >= 0 && skin < kSkinCount ? static_cast<size_t>(skin) : 0u];
}

void BallSkin::onCreate() {
  const Skin& look = skinOf(skin >= 0 ? skin : store().readInt(key::kBalls));
  // An object without a sprite is skipped, but its children are still coloured.
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->color = look.color;
    sprite->pattern = look.pattern;
    sprite->patternColor = look.patternColor;
  }
  // The pin wears the ball's colour, not its pattern.
  for (engine::Transform* child : transform().children()) {
    if (auto* sprite = child->gameObject().getComponent<engine::SpriteRenderer>()) {
      sprite->color = look.color;
    }
  }
}

void registerBallSkin(engine::Registry& registry) {
  engine::registerClass<BallSkin>(registry, [](auto& b) { b.field("skin", &BallSkin::skin); });
}

}  // namespace rs::game
