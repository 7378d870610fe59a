#include "game/progress/level_select_gui.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool registered = engine::registerClass<gui>([](auto&) {});
}  // namespace

}  // namespace rs::game
