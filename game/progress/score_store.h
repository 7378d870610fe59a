#pragma once

#include <cstdint>
#include <vector>

#include "game/vocabulary/game_component.h"

namespace rs::game {

// The score store: every level's score in memory, beside the store, and the
// block totals that the classic controller works out. Its object survives
// scene loads; the scene gives both arrays their lengths. Scenes know it as
// a1.
class a1 final : public GameComponent {
  RS_COMPONENT(a1)
 public:
  std::vector<int32_t> Scoreoflevel;  // index n: level n; index 0 holds no level
  int32_t TotalScore = 0;
  int32_t myscore = 0;
  int32_t myexscore = 0;
  int32_t myAllScores = 0;
  std::vector<int32_t> skoptopla;  // entry j: levels 10j + 1 to 10j + 10
  bool scriptAktif = false;

  void onCreate() override;
  void SaveAll();
  void SaveAll2();
  void DestroyAllOther();

  // Levels read from the store when a store is created; the last level is
  // filled in only by a save made in it.
  static constexpr int32_t kLoadedLevels = 99;

 private:
  void save(int32_t frameCountInt);
};

// 32-bit sums wrap as the platform's do instead of overflowing.
inline int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace rs::game
