#pragma once

#include <cstdint>
#include <string_view>

namespace rs::game {

// The level's controller as the pieces of a level see it: balls and
// launchers report a failure or a win, the score store reads the score. They
// do not know the controllers; each asks for the kind of level it belongs to.
class LevelOutcome {
 public:
  virtual void EndGame() = 0;  // the failure sequence
  virtual void wingame() = 0;  // the win sequence
  // The level's count stops (the controller's `timer`).
  virtual void stopTimer() = 0;
  // The elapsed count as the last frame step rounded it (`frameCountInt`).
  virtual int32_t roundedCount() const = 0;

 protected:
  ~LevelOutcome() = default;
};

// The two kinds, found by type. Each carries the fixed class name of the
// controller that plays it, for the message of a lookup that finds none.
class ClassicOutcome : public virtual LevelOutcome {
 public:
  static constexpr std::string_view kClassName = "GameManager";

 protected:
  ~ClassicOutcome() = default;
};

class TimedOutcome : public virtual LevelOutcome {
 public:
  static constexpr std::string_view kClassName = "GameManager2";

 protected:
  ~TimedOutcome() = default;
};

}  // namespace rs::game
