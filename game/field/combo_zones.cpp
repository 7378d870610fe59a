/*
 * Keeps a combo flag in step between two zones and clears the launcher's tikSayisi when the combo
 * is off. The zones find each other by type, and each frame step overwrites the partner's flag,
 * while contacts set a zone's own. comboTest works apart from them, by tag alone.
 */
#include "game/field/combo_zones.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/field/launchers.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void comboScript::onFrame() {
  // When both flags are true, the zone whose frame step runs first wins: here cmbOff becomes
  // false, and the partner then leaves cT true.
  findObjectOfType<comboOffScript>().cmbOff = !cT;
}

void comboScript::onContactStay(engine::GameObject& other) {
  log(other.name);
  if (other.tag == tag::kBall) cT = true;
  // Setting cT above does not change cmbOff until a frame step, so this still tests the earlier
  // state.
  if (findObjectOfType<comboOffScript>().cmbOff) findObjectOfType<SpawnTop>().tikSayisi = 0;
}

void comboOffScript::onFrame() {
  findObjectOfType<comboScript>().cT = !cmbOff;
}

void comboOffScript::onContactStay(engine::GameObject& other) {
  if (other.tag == tag::kBall) cmbOff = true;
}

void comboTest::onContactStart(engine::GameObject& other) {
  log(other.name);
  if (other.tag == tag::kComboOff) {
    comboOn = false;
    comboOff = true;
    findObjectOfType<SpawnTop>().tikSayisi = 0;
  }
  if (other.tag == tag::kComboOn) {
    comboOn = true;
    comboOff = false;
  }
  if (other.tag == tag::kCombo) log("asdasdlaksmdlaknsdlkansldkansldknaslkdnalskdn");
}

void registerComboZones(engine::Registry& registry) {
  engine::registerClass<comboScript>(registry, [](auto& b) { b.field("cT", &comboScript::cT); });
  engine::registerClass<comboOffScript>(
      registry, [](auto& b) { b.field("cmbOff", &comboOffScript::cmbOff); });
  engine::registerClass<comboTest>(registry, [](auto& b) {
    b.field("comboOn", &comboTest::comboOn).field("comboOff", &comboTest::comboOff);
  });
}

}  // namespace rs::game
