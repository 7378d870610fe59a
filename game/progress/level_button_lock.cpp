#include "game/progress/level_button_lock.h"

#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"

namespace rs::game {

namespace {

// The first level is always open, graded or not.
constexpr const char* kFirstLevel = "1";
constexpr int32_t kLocked = 0;
constexpr int32_t kThreeStars = 4;

}  // namespace

void LevelButtonLock::onCreate() {
  const std::string& name = gameObject().name;
  const int32_t grade = store().readInt(name);
  if (grade < kLocked || grade > kThreeStars) return;
  const bool open = grade != kLocked || name == kFirstLevel;
  gameObject().requireComponent<engine::Button>().interactable = open;
  if (lockMark) lockMark->setActive(!open);
  // Grade g shows g - 1 stars.
  y1->setActive(grade >= 2);
  y2->setActive(grade >= 3);
  y3->setActive(grade >= 4);
}

namespace {

template <class B>
void describeLock(B& b) {
  b.field("y1", &LevelButtonLock::y1)
      .field("y2", &LevelButtonLock::y2)
      .field("y3", &LevelButtonLock::y3)
      .field("lockMark", &LevelButtonLock::lockMark);
}

}  // namespace

void registerLevelButtonLock(engine::Registry& registry) {
  engine::registerClass<Bolummantik>(registry, [](auto& b) { describeLock(b); });
  engine::registerClass<bolummantik>(registry, [](auto& b) {
    describeLock(b);
    b.field("y", &bolummantik::y)
        .field("isTouchOnSurface1", &bolummantik::isTouchOnSurface1)
        .field("rekor", &bolummantik::rekor)
        .field("skor", &bolummantik::skor)
        .field("oyunsonu", &bolummantik::oyunsonu);
  });
}

}  // namespace rs::game
