#include "game/services/placeholders.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool kRegistered =
    engine::registerClass<analitiks>([](auto&) {}) &&
    engine::registerClass<analitycs>([](auto&) {}) && engine::registerClass<banner>([](auto&) {}) &&
    engine::registerClass<odullu>([](auto& b) { b.operation("Reklamac", &odullu::Reklamac); });
}  // namespace

}  // namespace rs::game
