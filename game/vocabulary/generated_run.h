#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rs::game {

// The daily level and the endless run as the components below them reach them: the menu
// starts them and shows their lines, and the level controller of a generated level reports
// to them instead of storing the numbered levels' progress. Provided to the world by the
// modes (game/modes) as a service; a world without it (a tool's, a proof's) has no modes,
// and a generated level there ends where it ends.
class GeneratedRun {
 public:
  virtual ~GeneratedRun() = default;

  // --- the menu --------------------------------------------------------------------------
  virtual void startDaily() = 0;    // today's level, as soon as it is proven
  virtual void startEndless() = 0;  // a new run
  // The menu shows: today's level may be proven now, to be ready when asked for.
  virtual void prepare() = 0;
  // The line under each of the menu's entries: "Preparing…" while its level is proven, else
  // what the player has done with it.
  virtual std::string dailyLine() const = 0;
  virtual std::string endlessLine() const = 0;
  // The past days with a result, the latest first, one line each.
  virtual std::vector<std::string> pastDays(int32_t most) const = 0;

  // --- the level controller of a generated level ----------------------------------------
  // Its scene was built: `continued` when it is the rewarded continue of its failure.
  virtual void levelStarted(bool continued) = 0;
  // Once a win stands: the elapsed count as the HUD shows it (hundredths of a second) and
  // the stars the win screen shows.
  virtual void levelWon(int32_t count, int32_t stars) = 0;
  virtual void levelFailed() = 0;
  // Whether this failure offers the rewarded continue; nothing: as a numbered level does.
  virtual std::optional<bool> offersContinue() const = 0;
  // After a win: what comes next (the next endless level, or the menu after the daily);
  // false while it is still being proven (it starts once it is, unless the player leaves).
  virtual bool goOn() = 0;
  // The end screen's Retry.
  virtual void restart() = 0;
  // What the failure screen shows as "Best Score": the mode's record, as a numbered level
  // shows its stored score (the day's best, 10000 less its quickest win's count; the best
  // run's levels cleared); 0 before there is one.
  virtual int32_t bestScore() const = 0;
};

}  // namespace rs::game
