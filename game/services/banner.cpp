/*
 * Registers the banner component class during static initialization; the empty callback adds
 * nothing.
 */
#include "game/services/banner.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool kRegistered = engine::registerClass<banner>([](auto&) {});
}  // namespace

}  // namespace rs::game
