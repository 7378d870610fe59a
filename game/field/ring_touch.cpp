#include "game/field/ring_touch.h"

#include "engine/scene/class_builder.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void halkakodlari::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kCatch) degdi = true;
}

namespace {
const bool registered =
    engine::registerClass<halkakodlari>([](auto& b) { b.field("degdi", &halkakodlari::degdi); });
}  // namespace

}  // namespace rs::game
