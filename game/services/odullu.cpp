/*
 * Registers odullu during static initialization, binding Reklamac by name for scenes to call.
 */
#include "game/services/odullu.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool kRegistered =
    engine::registerClass<odullu>([](auto& b) { b.operation("Reklamac", &odullu::Reklamac); });
}  // namespace

}  // namespace rs::game
