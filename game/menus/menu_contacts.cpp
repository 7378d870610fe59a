/*
 * Turns contacts in the menu scene into object visibility and vibration, choosing by the other
 * object's tag; a contact with a different tag changes nothing.
 */
#include "game/menus/menu_contacts.h"

#include "engine/scene/class_builder.h"
#include "game/menus/menu_classes.h"
#include "game/vocabulary/names.h"
#include "platform/device/device.h"

namespace rs::game {

void anamenu::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kMainCircle) {
    engine::at(Specs, 0)->setActive(true);
    // Starts at 1 because entry 0 was just shown; with a single entry the loop does nothing.
    for (size_t i = 1; i < Specs.size(); ++i) Specs[i]->setActive(false);
    log("ana halkaya temas etti");
  } else if (other.tag == tag::kOutCircle) {
    engine::at(Specs, 0)->setActive(false);
    log("ana halkaya temas etti");
  } else if (other.tag == tag::kSound) {
    phone().vibrate(kVibrationMs);
  }
}

void registerMenuContacts(engine::Registry& registry) {
  engine::registerClass<anamenu>(registry, [](auto& b) { b.field("Specs", &anamenu::Specs); });
}

}  // namespace rs::game
