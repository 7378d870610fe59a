#include "game/field/lifetime.h"

#include "engine/scene/class_builder.h"

namespace rs::game {
namespace {
const bool registered =
    engine::registerClass<Lifetime>([](auto& b) { b.field("seconds", &Lifetime::seconds); });
}
}  // namespace rs::game
