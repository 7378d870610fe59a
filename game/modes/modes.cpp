#include "game/modes/modes.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/scene/content.h"
#include "game/generation/generator.h"
#include "game/modes/mode_records.h"
#include "game/vocabulary/level_keys.h"

namespace rs::game::modes {

namespace {

using generation::LevelMode;
using generation::modeName;

// The menu line of a level still being proven.
constexpr const char* kPreparing = "Preparing...";

const char* kindName(bool daily) {
  return daily ? "daily" : "endless";
}

}  // namespace

Modes::Modes(Session& session, ModesOptions options)
    : session_(session), world_(session.world()), options_(std::move(options)) {
  if (!session_.content()) throw std::logic_error("the modes need a session with a content folder");
  supply_ = std::move(options_.supply);
  world_.provide<GeneratedRun>(this);
}

// Made when first asked: a run that never plays a mode starts no worker.
LevelSupply& Modes::supply() {
  if (!supply_) supply_ = provingSupply(session_.content()->root(), options_.proof);
  return *supply_;
}

Modes::~Modes() {
  world_.provide<GeneratedRun>(nullptr);
}

Day Modes::todayDay() const {
  return options_.today ? *options_.today : today();
}

void Modes::trace(const char* step, nlohmann::ordered_json fields) {
  nlohmann::ordered_json all = {{"step", step}};
  for (auto& [k, v] : fields.items()) all[k] = v;
  world_.trace().event("mode", all);
}

// --- asking and collecting ------------------------------------------------------------------

bool Modes::asked(Kind kind, const Day& day, int32_t level) const {
  return std::any_of(asked_.begin(), asked_.end(), [&](const Asked& a) {
    return a.kind == kind &&
           (kind == Kind::daily ? a.day == day : a.seed == run_.seed && a.level == level);
  });
}

void Modes::askDaily(const Day& day) {
  if (days_.contains(day) || daysGivenUp_.contains(day) || asked(Kind::daily, day, 0)) return;
  proving::ProvingRequest request;
  request.firstSeed = generation::dailySeed(day.year, day.month, day.day);
  request.difficulty = kDailyDifficulty;
  request.label = {day.caption(), LevelMode::daily};
  request.minWindowSeconds = kNarrowestWindow;
  request.maxSeeds = kSeedsPerRequest;
  supply().ask(request);
  asked_.push_back({Kind::daily, day, 0, 0});
}

void Modes::askEndless(int32_t level) {
  if (run_.levels.contains(level) || run_.givenUp.contains(level) ||
      asked(Kind::endless, {}, level)) {
    return;
  }
  const auto before = run_.levels.find(level - 1);
  if (level > 0 && before == run_.levels.end()) return;  // its bounds are not known yet
  supply().ask(endlessRequest(run_.seed, level,
                              before != run_.levels.end() ? &before->second.proof : nullptr,
                              run_.dropped));
  asked_.push_back({Kind::endless, {}, run_.seed, level});
}

void Modes::askAhead() {
  for (int32_t level = run_.level + 1; level <= run_.level + kProvenAhead; ++level) {
    if (run_.levels.contains(level)) continue;
    askEndless(level);
    return;
  }
}

// The proven level as it is offered: its stars ask for about the proof's pace, as a shipped
// level's solution sets them, and its kinds of piece bring their tips. The row, and so the
// play the proof found, stays the same.
void Modes::offerable(proving::ProvenLevel& level, const generation::LevelLabel& label) {
  try {
    if (!tips_) {
      const std::filesystem::path file = session_.content()->root() / "tips.json";
      tips_ = std::filesystem::exists(file)
                  ? engine::readJsonFile(file).value("tips", nlohmann::json::object())
                  : nlohmann::json::object();
    }
    level.level.scene =
        generation::generatedScene(level.level.row, label, level.proof.winSeconds, *tips_);
  } catch (const std::exception& e) {
    // The scene as proven still plays; only its stars then come from its count.
    world_.trace().event(
        "log", {{"message", std::string("a proven level keeps its scene as made: ") + e.what()}});
  }
}

bool Modes::collect() {
  if (!supply_) return false;
  std::optional<proving::ProvenLevel> answer = supply_->take();
  if (!answer) return false;
  if (asked_.empty()) return true;  // nothing asked for it: not ours to place
  const Asked a = asked_.front();
  asked_.pop_front();
  const bool daily = a.kind == Kind::daily;
  // An answer for a run left since is dropped unseen: whether it was finished or stopped
  // depends on the worker's timing, never the trace.
  if (!daily && a.seed != run_.seed) return true;
  nlohmann::ordered_json fields = {{"mode", kindName(daily)}};
  if (daily) {
    fields["date"] = a.day.text();
  } else {
    fields["run"] = a.seed;
    fields["level"] = a.level + 1;
  }
  fields["seedsTried"] = answer->seedsTried;
  if (!answer->found) {
    trace("given_up", fields);
    if (daily) {
      daysGivenUp_.insert(a.day);
    } else {
      run_.givenUp.insert(a.level);
    }
    return true;
  }
  offerable(*answer, daily
                         ? generation::LevelLabel{a.day.caption(), LevelMode::daily}
                         : generation::LevelLabel{std::to_string(a.level + 1), LevelMode::endless});
  fields["seed"] = answer->level.seed;
  fields["window"] = answer->proof.narrowestWindowSeconds;
  if (answer->widened) fields["widened"] = true;
  if (answer->steered) fields["ringSpeed"] = generation::ringSpeedOf(answer->level);
  // The proof's schedule, frames from the level's first: what a tool or a test replays.
  fields["taps"] = answer->proof.taps;
  trace("ready", fields);
  if (daily) {
    days_.emplace(a.day, std::move(*answer));
  } else {
    run_.levels.emplace(a.level, std::move(*answer));
    askAhead();
  }
  return true;
}

void Modes::step() {
  // A headless run takes its answers only where it waits for them, so that its trace never
  // depends on when a proof happened to finish.
  if (!options_.waitForProofs) {
    while (collect()) {
    }
  }
  tryPlay();
}

bool Modes::wantReady() const {
  if (!want_) return false;
  return want_->kind == Kind::daily ? days_.contains(want_->day)
                                    : run_.levels.contains(want_->level);
}

bool Modes::wantGivenUp() const {
  if (!want_) return false;
  return want_->kind == Kind::daily ? daysGivenUp_.contains(want_->day)
                                    : run_.givenUp.contains(want_->level);
}

void Modes::tryPlay() {
  if (!want_) return;
  // The player has gone elsewhere (the menu, a numbered level) while the level was proven:
  // it is not sprung on them there. Its proof is kept for when it is asked for again.
  if (world_.activeSceneIndex() != wantScene_) {
    want_.reset();
    return;
  }
  if (options_.waitForProofs) {
    while (!wantReady() && !wantGivenUp()) {
      if (!collect()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (wantGivenUp()) {
    const bool daily = want_->kind == Kind::daily;
    world_.trace().event(
        "log", {{"message", daily ? "no fair level could be made for " + want_->day.text()
                                  : "no fair endless level " + std::to_string(want_->level + 1) +
                                        " could be made; the run ends here"}});
    want_.reset();
    playing_.reset();
    if (world_.activeSceneIndex() != 0) world_.loadScene(0);
    return;
  }
  if (!wantReady()) return;
  const Asked want = *want_;
  want_.reset();
  if (want.kind == Kind::daily) {
    playingDay_ = want.day;
    play(days_.at(want.day), Kind::daily);
  } else {
    run_.level = want.level;
    play(run_.levels.at(want.level), Kind::endless);
    // The next ones are proven while this one plays.
    askAhead();
  }
}

void Modes::play(const proving::ProvenLevel& level, Kind kind) {
  const bool daily = kind == Kind::daily;
  const std::string name = daily ? "daily level " + playingDay_.text()
                                 : "endless level " + std::to_string(run_.level + 1) + " of run " +
                                       std::to_string(run_.seed);
  if (!overlay_) {
    overlay_ = std::make_shared<engine::SceneOverlay>(session_.content(), level.level.scene, name);
    world_.setScenes(overlay_);
  } else {
    overlay_->replaceExtra(level.level.scene, name);
  }
  const int32_t index = overlay_->extraIndex();
  world_.state<LevelKeys>().begin(index, modeName(daily ? LevelMode::daily : LevelMode::endless));
  playing_ = kind;
  nlohmann::ordered_json fields = {{"mode", kindName(daily)}};
  if (daily) {
    countDailyTry();
    fields["date"] = playingDay_.text();
  } else {
    fields["run"] = run_.seed;
    fields["level"] = run_.level + 1;
  }
  fields["seed"] = level.level.seed;
  fields["difficulty"] = level.level.difficulty;
  trace("play", fields);
  loading_ = true;
  world_.loadScene(index);
}

void Modes::countDailyTry() {
  DailyResult result = readDaily(world_.prefs(), playingDay_);
  ++result.tries;
  writeDaily(world_.prefs(), playingDay_, result);
}

void Modes::countRun() {
  EndlessBest best = readEndless(world_.prefs());
  ++best.runs;
  writeEndless(world_.prefs(), best);
}

// --- the menu -----------------------------------------------------------------------------

void Modes::startDaily(const Day& day) {
  askDaily(day);
  want_ = Asked{Kind::daily, day, 0, 0};
  wantScene_ = world_.activeSceneIndex();
  if (!wantReady()) trace("preparing", {{"mode", "daily"}, {"date", day.text()}});
  tryPlay();
}

void Modes::startEndless(uint64_t seed) {
  if (seed != run_.seed) {
    // Levels proven for another seed are of no use to this run; its requests still on the
    // worker stop, and their answers are dropped as they come.
    run_.dropped->store(true);
    run_ = Run{};
    run_.seed = seed;
  }
  run_.level = 0;
  run_.continueUsed = false;
  countRun();
  askEndless(0);
  want_ = Asked{Kind::endless, {}, seed, 0};
  wantScene_ = world_.activeSceneIndex();
  if (!wantReady()) trace("preparing", {{"mode", "endless"}, {"run", seed}, {"level", 1}});
  tryPlay();
}

void Modes::startEndless() {
  // A new run from the menu: a seed of the day and of the runs so far, so that the same save
  // on the same day plays the same levels, and the next run other ones.
  const EndlessBest best = readEndless(world_.prefs());
  const std::string day = todayDay().text();
  uint64_t seed = static_cast<uint64_t>(best.runs);
  for (const char c : day) seed = mixSeed(seed ^ static_cast<unsigned char>(c));
  startEndless(seed & kMaxSeed);
}

void Modes::prepare() {
  if (options_.prepareEarly) askDaily(todayDay());
}

std::string Modes::dailyLine() const {
  const Day day = todayDay();
  const bool wanted = want_ && want_->kind == Kind::daily && want_->day == day;
  if ((wanted || asked(Kind::daily, day, 0)) && !days_.contains(day)) return kPreparing;
  // Proven in the background from the menu's second frame: coming from the first.
  if (options_.prepareEarly && !days_.contains(day) && !daysGivenUp_.contains(day)) {
    return kPreparing;
  }
  if (daysGivenUp_.contains(day)) return "none today";
  return describeDaily(readDaily(world_.prefs(), day));
}

std::string Modes::endlessLine() const {
  if (want_ && want_->kind == Kind::endless && !wantReady()) return kPreparing;
  return describeEndless(readEndless(world_.prefs()));
}

std::vector<std::string> Modes::pastDays(int32_t most) const {
  std::vector<std::string> lines;
  const Day day = todayDay();
  for (const Day& past : recordedDays(world_.prefs())) {
    if (static_cast<int32_t>(lines.size()) >= most) break;
    if (past == day) continue;
    lines.push_back(past.caption() + ": " + describePastDay(readDaily(world_.prefs(), past)));
  }
  return lines;
}

// --- the level controller of a generated level ------------------------------------------------

void Modes::levelStarted(bool continued) {
  const bool played = std::exchange(loading_, false);
  if (!playing_) return;
  const bool daily = *playing_ == Kind::daily;
  if (continued) {
    if (!daily) run_.continueUsed = true;
    trace("continued", {{"mode", kindName(daily)}});
    return;
  }
  if (played) return;
  // Loaded again from elsewhere (the pause panel's Retry): a retry as the end screen's is.
  // A run is started again from its first level.
  if (!daily && run_.level > 0) {
    restart();
    return;
  }
  trace("retried", {{"mode", kindName(daily)}});
  if (daily) {
    countDailyTry();
  } else {
    run_.continueUsed = false;
    countRun();
  }
}

void Modes::levelWon(int32_t count, int32_t stars) {
  if (!playing_) return;
  if (*playing_ == Kind::daily) {
    DailyResult result = readDaily(world_.prefs(), playingDay_);
    ++result.wins;
    result.bestTime = result.bestTime ? std::min(*result.bestTime, count) : count;
    result.stars = std::max(result.stars, stars);
    writeDaily(world_.prefs(), playingDay_, result);
    trace("won",
          {{"mode", "daily"}, {"date", playingDay_.text()}, {"time", count}, {"stars", stars}});
    return;
  }
  const int32_t cleared = run_.level + 1;
  EndlessBest best = readEndless(world_.prefs());
  if (cleared > best.levels) {
    best.levels = cleared;
    best.seed = run_.seed;
    writeEndless(world_.prefs(), best);
  }
  trace("won", {{"mode", "endless"},
                {"run", run_.seed},
                {"level", cleared},
                {"time", count},
                {"stars", stars}});
}

void Modes::levelFailed() {
  if (!playing_) return;
  if (*playing_ == Kind::daily) {
    trace("failed", {{"mode", "daily"}, {"date", playingDay_.text()}});
    return;
  }
  // Without a continue left the run is over, at the levels it cleared.
  trace(run_.continueUsed ? "ended" : "failed",
        {{"mode", "endless"}, {"run", run_.seed}, {"cleared", run_.level}});
}

std::optional<bool> Modes::offersContinue() const {
  if (playing_ == Kind::endless) return !run_.continueUsed;
  return std::nullopt;
}

bool Modes::goOn() {
  if (!playing_) return true;
  if (*playing_ == Kind::daily) {
    playing_.reset();
    world_.loadScene(0);
    return true;
  }
  askAhead();
  want_ = Asked{Kind::endless, {}, run_.seed, run_.level + 1};
  wantScene_ = world_.activeSceneIndex();
  if (!wantReady()) {
    trace("preparing", {{"mode", "endless"}, {"run", run_.seed}, {"level", run_.level + 2}});
  }
  tryPlay();
  return !want_.has_value();
}

int32_t Modes::bestScore() const {
  if (playing_ == Kind::daily) {
    const DailyResult day = readDaily(world_.prefs(), playingDay_);
    return day.bestTime ? 10000 - *day.bestTime : 0;
  }
  return readEndless(world_.prefs()).levels;
}

void Modes::restart() {
  if (playing_ == Kind::daily) {
    startDaily(playingDay_);
  } else if (playing_ == Kind::endless) {
    startEndless(run_.seed);
  }
}

}  // namespace rs::game::modes
