/*
 * Records a won level: a1 saves the score, the score is read back from the store, and award turns
 * it into stars and grades. The save must come first, because award works from the value that it
 * writes.
 */
#include "game/progress/level_result.h"

#include <algorithm>

#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"
#include "game/progress/score_store.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

void LevelResult::Record() {
  findObjectOfType<a1>().SaveAll();
  award(store().readInt(key::levelScore(levelNumber())));
}

void LevelResult::Record2() {
  findObjectOfType<a1>().SaveAll2();
  award(store().readInt(key::levelScore(levelNumber())));
}

void LevelResult::award(int32_t score) {
  const int32_t earned = starsFor(score);
  for (size_t k = 0; k < stars.size(); ++k) {
    if (stars[k]) stars[k]->setActive(static_cast<int32_t>(k) < earned);
  }
  const std::string own = key::grade(levelNumber());
  // The larger value wins, so a replay never lowers a grade: two stars give 3, but a stored 4
  // stays 4.
  const int32_t grade = std::max(store().readInt(own), earned + 1);
  store().writeInt(own, grade);
  // Raised to at least 1 only, so a next level that is already won keeps its grade.
  store().writeInt(key::grade(levelNumber() + 1),
                   std::max(store().readInt(key::grade(levelNumber() + 1)), 1));
}

void registerLevelResult(engine::Registry& registry) {
  engine::registerClass<LevelResult>(registry, [](auto& b) {
    b.field("twoStars", &LevelResult::twoStars)
        .field("threeStars", &LevelResult::threeStars)
        .field("stars", &LevelResult::stars)
        .operation("Record", &LevelResult::Record)
        .operation("Record2", &LevelResult::Record2);
  });
}

}  // namespace rs::game
