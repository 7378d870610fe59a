/*
 * Registers bolumac so that scenes can fill its fields and call its operations; bolum_ac takes the
 * name of the scene to load.
 */
#include "game/progress/level_opener.h"

#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"

namespace rs::game {

void registerLevelOpener(engine::Registry& registry) {
  engine::registerClass<bolumac>(registry, [](auto& b) {
    b.field("butonlar", &bolumac::butonlar)
        .field("rekor", &bolumac::rekor)
        .operation("bolum_ac", &bolumac::bolum_ac)
        .operation("kilit", &bolumac::kilit);
  });
}

}  // namespace rs::game
