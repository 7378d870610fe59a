#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_overlay.h"
#include "game/modes/day.h"
#include "game/modes/endless_steps.h"
#include "game/modes/level_supply.h"
#include "game/proving/prover.h"
#include "game/session/session.h"
#include "game/vocabulary/generated_run.h"

namespace rs::game::modes {

struct ModesOptions {
  // A level still being proven when it is wanted is waited for within that frame: a headless
  // run's frames and trace are then the same whatever the machine's speed. A window goes on
  // drawing and says "Preparing..." instead.
  bool waitForProofs = false;
  // Today's level is proven as soon as the menu shows, so that it is ready when asked for.
  bool prepareEarly = true;
  // The date the menu's daily level is of; none: the machine's calendar.
  std::optional<Day> today;
  // Only the frame budget bounds a proof: with the wall clock's, a slow or busy machine would
  // give up a seed that a fast one proves, and two players would get two levels for one day.
  proving::ProofOptions proof{.budgetSeconds = 1e9};
  // Where the proven levels come from; none: a proving worker over the session's content.
  std::unique_ptr<LevelSupply> supply;
};

// The difficulty of every daily level: the same for every day, about the middle of the
// numbered levels' curve.
inline constexpr int32_t kDailyDifficulty = 3;
// The daily level and the endless run of one session: asks for their levels, plays them in
// the session's world through a scene overlay of its content, keeps their records and
// answers their level controllers and the menu (GeneratedRun, provided to the world).
class Modes final : public GeneratedRun {
 public:
  // Throws std::logic_error for a session without a content folder.
  Modes(Session& session, ModesOptions options);
  ~Modes() override;
  Modes(const Modes&) = delete;
  Modes& operator=(const Modes&) = delete;

  // Once a frame, before its input: takes the finished proofs and starts a wanted level that
  // has become ready.
  void step();
  void startDaily(const Day& day);
  void startEndless(uint64_t seed);
  Day todayDay() const;

  // GeneratedRun.
  void startDaily() override { startDaily(todayDay()); }
  void startEndless() override;
  void prepare() override;
  std::string dailyLine() const override;
  std::string endlessLine() const override;
  std::vector<std::string> pastDays(int32_t most) const override;
  void levelStarted(bool continued) override;
  void levelWon(int32_t count, int32_t stars) override;
  void levelFailed() override;
  std::optional<bool> offersContinue() const override;
  bool goOn() override;
  void restart() override;
  int32_t bestScore() const override;

 private:
  enum class Kind { daily, endless };
  struct Asked {
    Kind kind = Kind::daily;
    Day day;
    uint64_t seed = 0;
    int32_t level = 0;
  };
  struct Run {
    uint64_t seed = 0;
    int32_t level = 0;  // the one playing or wanted, 0 the first
    bool continueUsed = false;
    std::map<int32_t, proving::ProvenLevel> levels;
    std::set<int32_t> givenUp;
    // Set when the run is left for another: its requests still on the worker stop.
    std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
  };

  LevelSupply& supply();
  void askDaily(const Day& day);
  void askEndless(int32_t level);
  // The levels after the one playing, as far ahead as their proofs before them allow.
  void askAhead();
  bool asked(Kind kind, const Day& day, int32_t level) const;
  // Takes one finished answer; false when there is none yet.
  bool collect();
  void offerable(proving::ProvenLevel& level, const generation::LevelLabel& label);
  void tryPlay();
  bool wantReady() const;
  bool wantGivenUp() const;
  void play(const proving::ProvenLevel& level, Kind kind);
  // A try of the day's level, or a run started: what each play from the start counts.
  void countDailyTry();
  void countRun();
  void trace(const char* step, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  Session& session_;
  engine::World& world_;
  ModesOptions options_;
  std::unique_ptr<LevelSupply> supply_;
  std::deque<Asked> asked_;
  std::map<Day, proving::ProvenLevel> days_;
  std::set<Day> daysGivenUp_;
  Run run_;
  std::optional<Asked> want_;  // what the player asked to play next
  int32_t wantScene_ = -1;     // from the scene that was active then
  std::optional<Kind> playing_;
  // play() loaded the level: a start of it without (the pause panel's Retry, which reloads
  // the scene) is a retry all the same.
  bool loading_ = false;
  Day playingDay_;
  std::shared_ptr<engine::SceneOverlay> overlay_;
  std::optional<nlohmann::json> tips_;  // content/tips.json's lines, read once
};

}  // namespace rs::game::modes
