/*
 * Registers the analitiks component class during static initialization; the empty callback adds
 * nothing.
 */
#include "game/services/analitiks.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool kRegistered = engine::registerClass<analitiks>([](auto&) {});
}  // namespace

}  // namespace rs::game
