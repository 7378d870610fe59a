#include "game/progress/score_store.h"

#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"
#include "game/vocabulary/level_keys.h"
#include "game/vocabulary/level_outcome.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

void a1::onCreate() {
  // Marked first: a scene whose arrays are too short still keeps its store.
  dontDestroyOnLoad(gameObject());
  device().keepScreenAwake(true);
  for (int32_t n = 1; n <= kLoadedLevels; ++n) {
    engine::at(Scoreoflevel, static_cast<size_t>(n)) = store().readInt(key::levelScore(n));
  }
  scriptAktif = true;
}

void a1::SaveAll() {
  save(findObjectOfType<ClassicOutcome>().roundedCount());
}

void a1::SaveAll2() {
  save(findObjectOfType<TimedOutcome>().roundedCount());
}

void a1::save(int32_t frameCountInt) {
  const int32_t level = levelNumber();
  // The last save counts, higher or lower than the one before.
  store().writeInt(key::levelScore(level), wrappingSub(10000, frameCountInt));
  // A daily or endless level's score stays its own: the numbered levels' table has no row
  // for it.
  if (worldState<LevelKeys>().covers(level)) return;
  engine::at(Scoreoflevel, static_cast<size_t>(level)) = store().readInt(key::levelScore(level));
}

void a1::DestroyAllOther() {
  for (engine::GameObject* camera : findAllWithTag(tag::kMainCamera)) {
    if (camera != &gameObject()) destroy(*camera);
  }
}

void registerScoreStore(engine::Registry& registry) {
  engine::registerClass<a1>(registry, [](auto& b) {
    b.field("Scoreoflevel", &a1::Scoreoflevel)
        .field("TotalScore", &a1::TotalScore)
        .field("myscore", &a1::myscore)
        .field("myexscore", &a1::myexscore)
        .field("myAllScores", &a1::myAllScores)
        .field("skoptopla", &a1::skoptopla)
        .field("scriptAktif", &a1::scriptAktif)
        .operation("SaveAll", &a1::SaveAll)
        .operation("SaveAll2", &a1::SaveAll2)
        .operation("DestroyAllOther", &a1::DestroyAllOther);
  });
}

}  // namespace rs::game
