/*
 * Pushes a 3D body by force while a key is held and, when it meets the cube, stores grades under
 * keys made from the active scene's name. A scene whose name is not a whole number records
 * nothing.
 */
#include "game/field/pushed_body.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/physics3d/body3d.h"
#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {
constexpr engine::Vec3 kPush{3.0f, 0.0f, 0.0f};
}  // namespace

std::optional<int32_t> levelOfSceneName(std::string_view name) {
  int32_t n = 0;
  const char* end = name.data() + name.size();
  const auto [p, ec] = std::from_chars(name.data(), end, n);
  // from_chars stops at the first character it cannot use, so p must also reach the end: "12"
  // gives 12, while "12a" and "" give none.
  if (name.empty() || ec != std::errc() || p != end) return std::nullopt;
  return n;
}

void Oyun::onFrame() {
  if (!input().keyHeld(kPushKey)) return;
  gameObject().requireComponent<engine::Rigidbody3D>().addForce(kPush);
}

void Oyun::onCollisionStart3D(engine::GameObject& other) {
  if (other.name != object::kCube) return;
  log("Oyun Bitti");
  const std::string scene = activeSceneName();
  const std::optional<int32_t> level = levelOfSceneName(scene);
  // A level past the last number has no next one to open.
  if (!level || *level == std::numeric_limits<int32_t>::max()) return;
  Store s = store();
  s.writeInt(key::grade(*level + 1), 1);
  // The grade key is the scene's own name; a grade already higher is kept.
  const int32_t v = s.readInt(scene);
  // With `puan` 2, a stored 1 or 2 becomes 3, and a stored 3 or 4 stays.
  if (puan == 1 && v <= 1) s.writeInt(scene, 2);
  if (puan == 2 && v <= 2) s.writeInt(scene, 3);
  if (puan == 3 && v <= 3) s.writeInt(scene, 4);
}

void registerPushedBody(engine::Registry& registry) {
  engine::registerClass<Oyun>(registry, [](auto& b) { b.field("puan", &Oyun::puan); });
}

}  // namespace rs::game
