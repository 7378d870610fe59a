/*
 * Sets up a level button from the grade stored under its object's name and answers clicks on a
 * locked one. On creation the grade decides whether the button responds, whether the lock mark
 * shows and how many stars light up. A refused click reads the grades of the levels below to find
 * the first one still to win, and hands the finished line to the notice found in the scene.
 */
#include "game/progress/level_button_lock.h"

#include <algorithm>
#include <string>

#include "engine/scene/class_builder.h"
#include "game/progress/level_number.h"
#include "game/progress/locked_level_notice.h"
#include "game/progress/progress_classes.h"

namespace rs::game {

namespace {

// The first level is always open, graded or not.
constexpr const char* kFirstLevel = "1";
constexpr int32_t kLocked = 0;
constexpr int32_t kOpen = 1;
constexpr int32_t kWon = 2;
constexpr int32_t kThreeStars = 4;

}  // namespace

void LevelButtonLock::onCreate() {
  const std::string& name = gameObject().name;
  const int32_t grade = store().readInt(name);
  if (grade < kLocked || grade > kThreeStars) return;
  const bool open = grade != kLocked || name == kFirstLevel;
  auto& button = gameObject().requireComponent<engine::Button>();
  button.interactable = open;
  button.answersRefusal = !open;
  if (lockMark) lockMark->setActive(!open);
  // Grade g shows g - 1 stars.
  y1->setActive(grade >= 2);
  y2->setActive(grade >= 3);
  y3->setActive(grade >= 4);
}

// For level 5, a firstToFinish of 4 gives "Finish level 4 to open level 5", and 2 gives "Finish
// levels 2 to 4 to open level 5".
std::string lockedLevelLine(int32_t level, int32_t firstToFinish) {
  const std::string opens = " to open level " + std::to_string(level);
  if (firstToFinish >= level - 1) return "Finish level " + std::to_string(level - 1) + opens;
  return "Finish levels " + std::to_string(firstToFinish) + " to " + std::to_string(level - 1) +
         opens;
}

void LevelButtonLock::onClickRefused() {
  const auto level = parseLevelNumber(gameObject().name);
  if (!level || *level <= 1) return;
  auto* notice = tryFindObjectOfType<LockedLevelNotice>();
  if (!notice) return;
  // The highest open level below this one is where the player stands; if it
  // is won already, the one after it is next.
  int32_t first = 1;
  // Level 1 ends the search whatever its grade, as it is always open. For level 6 with level 3 won
  // and 4 and 5 locked, the loop stops at 3 and first becomes 4.
  for (int32_t k = *level - 1; k >= 1; --k) {
    const int32_t grade = store().readInt(std::to_string(k));
    if ((grade >= kOpen && grade <= kThreeStars) || k == 1) {
      first = grade >= kWon ? k + 1 : k;
      break;
    }
  }
  // The cap matters when the level just below is already won: for level 6 with level 5 won, first
  // is 6 and is cut to 5, so the line never asks for the locked level itself.
  notice->showLockedLine(lockedLevelLine(*level, std::min(first, *level - 1)));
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
