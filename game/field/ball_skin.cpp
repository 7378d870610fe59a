#include "game/field/ball_skin.h"

#include "engine/media/sprite.h"
#include "engine/scene/class_builder.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {

constexpr engine::Color rgb(float r, float g, float b, float a = 1.0f) {
  return {r, g, b, a};
}

const std::array<SkinLook, 8> kSkins{{
    {"classic", rgb(0.949f, 0.757f, 0.306f), "", rgb(0, 0, 0, 0)},
    {"football", rgb(0.973f, 0.976f, 0.980f), "dots", rgb(0.13f, 0.15f, 0.16f, 0.9f)},
    {"basketball", rgb(0.992f, 0.494f, 0.078f), "cross", rgb(0.2f, 0.1f, 0.05f, 0.8f)},
    {"tennis", rgb(0.753f, 0.922f, 0.459f), "stripes", rgb(1, 1, 1, 0.85f)},
    {"baseball", rgb(0.973f, 0.976f, 0.980f), "hatch", rgb(0.88f, 0.19f, 0.19f, 0.9f)},
    {"poke", rgb(0.980f, 0.322f, 0.322f), "stripes", rgb(1, 1, 1, 0.95f)},
    {"golf", rgb(1, 1, 1), "dots", rgb(0.6f, 0.62f, 0.65f, 0.8f)},
    {"billiard", rgb(0.13f, 0.15f, 0.16f), "star", rgb(1, 1, 1, 0.95f)},
}};

}  // namespace

const SkinLook& skinLook(int32_t skin) {
  return kSkins[skin >= 0 && skin < 8 ? static_cast<size_t>(skin) : 0u];
}

void BallSkin::onCreate() {
  const SkinLook& look = skinLook(skin >= 0 ? skin : store().readInt(key::kBalls));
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

namespace {
const bool registered = engine::registerClass<BallSkin>([](auto& b) { b.field("skin", &BallSkin::skin); });
}

}  // namespace rs::game
