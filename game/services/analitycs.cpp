/*
 * Registers the analitycs component class during static initialization; the empty callback adds
 * nothing.
 */
#include "game/services/analitycs.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool kRegistered = engine::registerClass<analitycs>([](auto&) {});
}  // namespace

}  // namespace rs::game
