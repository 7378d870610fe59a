#include "game/menus/intro_image.h"

#include "engine/scene/class_builder.h"
#include "game/levels/game_manager.h"
#include "game/menus/menu_classes.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {
// Whether this run has shown the intro: a retry goes straight to play.
struct IntroShown {
  bool shown = false;
};
}  // namespace

void closeImage::onCreate() {
  if (worldState<IntroShown>().shown) {
    close();
    return;
  }
  worldState<IntroShown>().shown = true;
  tanitim->setEnabled(true);
  startRoutine(imageKapa(), routine::kCloseImage);
  reTry->interactable = false;
  topspawner->setActive(false);
}

void closeImage::close() {
  tanitim->setEnabled(false);
  // The picture's lines go with it.
  for (engine::Transform* line : tanitim->gameObject().transform.children()) {
    line->gameObject().setActive(false);
  }
  reTry->interactable = true;
  topspawner->setActive(true);
}

engine::Routine closeImage::imageKapa() {
  co_await engine::waitSeconds(kIntroSeconds);
  close();
  // The intro's seconds do not count against the level's score. A scene
  // without a classic controller has no time to restart.
  if (auto* controller = tryFindObjectOfType<GameManager>()) controller->frameCount = 0.0f;
}

void Closeimage::onCreate() {
  Store s = store();
  // A save from before the flag moved into the records brings it along, once: from then on
  // the record is there and the old key is never read again.
  if (!s.hasRecord(record::kMenu, record::kHowToPlay) && s.has(key::kHowToPlaySeenBefore)) {
    s.writeRecord(record::kMenu, record::kHowToPlay,
                  {{record::kSeen, s.readInt(key::kHowToPlaySeenBefore)}});
  }
  const Store::Record flag = s.readRecord(record::kMenu, record::kHowToPlay);
  const bool seen = flag.contains(record::kSeen) && flag.at(record::kSeen) == 1;
  bilgi->setActive(!seen);
  if (!seen) s.writeRecord(record::kMenu, record::kHowToPlay, {{record::kSeen, 1}});
}

void registerIntroImage(engine::Registry& registry) {
  engine::registerClass<closeImage>(registry, [](auto& b) {
    b.field("tanitim", &closeImage::tanitim)
        .field("topspawner", &closeImage::topspawner)
        .field("reTry", &closeImage::reTry);
  });
  engine::registerClass<Closeimage>(registry, [](auto& b) {
    b.field("bilgi", &Closeimage::bilgi)
        .operation("BilgiKapat", &Closeimage::BilgiKapat)
        .operation("BilgiAc", &Closeimage::BilgiAc);
  });
}

}  // namespace rs::game
