#include "game/menus/intro_image.h"

#include "engine/scene/class_builder.h"
#include "game/levels/game_manager.h"
#include "game/menus/menu_classes.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void closeImage::onCreate() {
  tanitim->setEnabled(true);
  startRoutine(imageKapa(), routine::kCloseImage);
  reTry->interactable = false;
  topspawner->setActive(false);
}

engine::Routine closeImage::imageKapa() {
  co_await engine::waitSeconds(kIntroSeconds);
  tanitim->setEnabled(false);
  reTry->interactable = true;
  topspawner->setActive(true);
  // The intro's seconds do not count against the level's score. A scene
  // without a classic controller has no time to restart.
  if (auto* controller = tryFindObjectOfType<GameManager>()) controller->frameCount = 0.0f;
}

void registerIntroImage(engine::Registry& registry) {
  engine::registerClass<closeImage>(registry, [](auto& b) {
    b.field("tanitim", &closeImage::tanitim)
        .field("topspawner", &closeImage::topspawner)
        .field("reTry", &closeImage::reTry);
  });
  engine::registerClass<Closeimage>(registry, [](auto& b) {
    b.field("bilgi", &Closeimage::bilgi).operation("BilgiKapat", &Closeimage::BilgiKapat);
  });
}

}  // namespace rs::game
