#include "game/progress/level_opener.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

namespace {
const bool registered = engine::registerClass<bolumac>([](auto& b) {
  b.field("butonlar", &bolumac::butonlar)
      .field("rekor", &bolumac::rekor)
      .operation("bolum_ac", &bolumac::bolum_ac)
      .operation("kilit", &bolumac::kilit);
});
}  // namespace

}  // namespace rs::game
