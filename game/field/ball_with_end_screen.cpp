/*
 * Attaches the ball to whatever catching or forbidden surface it touches; the first raises the
 * shared count, the second ends the level and opens the panel that creation had hidden.
 */
#include "game/field/ball_with_end_screen.h"

#include "engine/scene/class_builder.h"
#include "game/field/counters.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/level_outcome.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void OyunKodlari::onCreate() {
  oyunsonuekrani->setActive(false);
}

void OyunKodlari::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kCatch) {
    // A child of the rim turns with the ring.
    transform().setParent(&other.transform, true);
    // The same world value that sayi writes to its text each frame.
    ++worldState<sayi::Count>().topsayisi;
    temas = true;
  } else if (other.tag == tag::kForbidden) {
    // The level is failed before the panel opens.
    findObjectOfType<ClassicOutcome>().EndGame();
    transform().setParent(&other.transform, true);
    temas = true;
    GameOver();
  }
}

void OyunKodlari::GameOver() {
  oyunsonuekrani->setActive(true);
}

void registerBallWithEndScreen(engine::Registry& registry) {
  engine::registerClass<OyunKodlari>(
      registry, [](auto& b) { b.field("oyunsonuekrani", &OyunKodlari::oyunsonuekrani); });
}

}  // namespace rs::game
