#include "game/proving/solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/time/clock.h"
#include "game/proving/tap_script.h"

namespace rs::game::proving {

namespace {

std::string toBytes(const Attempt& a) {
  std::string bytes(sizeof a, '\0');
  std::memcpy(bytes.data(), &a, sizeof a);
  return bytes;
}

Attempt fromBytes(const std::optional<std::string>& bytes) {
  Attempt a;
  if (bytes && bytes->size() == sizeof a) std::memcpy(&a, bytes->data(), sizeof a);
  return a;
}

std::vector<int64_t> joined(const std::vector<int64_t>& prefix, int64_t frame,
                            const std::vector<int64_t>& later) {
  std::vector<int64_t> taps = prefix;
  taps.push_back(frame);
  taps.insert(taps.end(), later.begin(), later.end());
  return taps;
}

}  // namespace

int32_t Solution::narrowest() const {
  int32_t best = -1;
  for (size_t i = 0; i < windows.size(); ++i) {
    if (best < 0 || windows[i].frames() < windows[static_cast<size_t>(best)].frames()) {
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

Solver::Solver(const Levels& levels, int32_t level, SolverOptions options, BranchesFactory branches)
    : levels_(levels), level_(level), options_(options), branches_(std::move(branches)) {}

void Solver::checkStop() const {
  if (stop_ && stop_()) throw SolverStopped();
}

int64_t Solver::secondsToFrames(double s) const {
  const double frame = engine::ticksToSeconds(levels_.frameTicks());
  return static_cast<int64_t>(std::ceil(s / frame - 1e-9));
}

int64_t Solver::earliestFrame() const {
  // The first frame whose end reaches the earliest time.
  return std::max<int64_t>(0, secondsToFrames(options_.earliestSeconds) - 1);
}

Attempt Solver::finish(LevelRun& run, int64_t lastTap, size_t tapCount) {
  Attempt a;
  const int64_t start = run.frames();
  const int64_t settle = secondsToFrames(options_.settleSeconds);
  // A win is reported when the last ball crosses the check line: it still has
  // to stick, and a classic level loads the next one 1.5 s later.
  int64_t limit = lastTap + 1 + settle;
  int64_t quietUntil = -1;
  // A generated level loads no numbered level after its win, and in a world
  // of its own has no mode to go on to: its controller says when it stands.
  const bool generated = level_ == levels_.extraScene();
  while (run.frames() < limit) {
    run.frame();
    const Seen& s = run.seen();
    if (s.failed) break;
    if (run.frames() <= lastTap + 1) continue;
    if (s.winStored) {
      if (quietUntil < 0) limit = std::max(limit, *s.winStored + 1 + settle + secondsToFrames(2.0));
      if (quietUntil < 0 && (s.winScreen || s.nextLoaded || (generated && run.winStands())) &&
          run.ballsSettled()) {
        quietUntil = run.frames() + secondsToFrames(0.5);
      }
      if (quietUntil >= 0 && run.frames() >= quietUntil) {
        a.outcome = TapOutcome::Wins;
        a.winFrame = *s.winStored;
        break;
      }
      continue;
    }
    if (run.ballsSettled()) {
      // A tap that launched nothing placed no ball.
      if (run.balls() >= static_cast<int32_t>(tapCount)) a.outcome = TapOutcome::Sticks;
      break;
    }
  }
  a.ringSpeed = run.ringSpeed();
  a.frames = run.frames() - start;
  a.hookErrors = static_cast<int32_t>(run.seen().errors.size());
  return a;
}

const Attempt& Solver::replay(const std::vector<int64_t>& taps) {
  if (auto it = tried_.find(taps); it != tried_.end()) return it->second;
  checkStop();
  ++tries_;
  cursor_.reset();  // its world goes before this one is made
  LevelRun run(levels_, level_, tapScript(taps, levels_.frameTicks()), "taps");
  const Attempt a = finish(run, taps.empty() ? -1 : taps.back(), taps.size());
  framesRun_ += a.frames;
  return tried_.emplace(taps, a).first->second;
}

LevelRun& Solver::runUpTo(const std::vector<int64_t>& prefix, int64_t frame) {
  // Scans of one prefix follow each other in order of frame: the run that
  // played the prefix for the last one goes on from where it stopped.
  if (!cursor_ || cursorPrefix_ != prefix || cursor_->frames() > frame) {
    cursor_.reset();
    cursor_ = std::make_unique<LevelRun>(levels_, level_, tapScript(prefix, levels_.frameTicks()),
                                         "taps");
    cursorPrefix_ = prefix;
  }
  while (cursor_->frames() < frame) {
    cursor_->frame();
    ++framesRun_;
  }
  return *cursor_;
}

std::vector<std::vector<Attempt>> Solver::scan(const std::vector<int64_t>& prefix, int64_t lo,
                                               int64_t hi, const std::vector<Later>& variants) {
  std::vector<std::vector<Attempt>> out(variants.size());
  if (hi < lo) return out;
  const auto count = static_cast<size_t>(hi - lo + 1);
  struct Open {
    size_t variant;
    size_t index;
    std::vector<int64_t> taps;
  };
  std::vector<Open> open;
  for (size_t v = 0; v < variants.size(); ++v) {
    out[v].resize(count);
    for (size_t i = 0; i < count; ++i) {
      const int64_t f = lo + static_cast<int64_t>(i);
      auto taps = joined(prefix, f, variants[v] ? variants[v](f) : std::vector<int64_t>{});
      if (auto it = tried_.find(taps); it != tried_.end()) {
        out[v][i] = it->second;
      } else {
        open.push_back({v, i, std::move(taps)});
      }
    }
  }
  if (open.empty()) return out;
  if (options_.jobs < 1 || !branches_) {
    for (const auto& o : open) out[o.variant][o.index] = replay(o.taps);
    return out;
  }
  // In order of frame: the taps before are played once, and each try
  // branches off that run at its own frame.
  std::stable_sort(open.begin(), open.end(),
                   [](const Open& a, const Open& b) { return a.index < b.index; });
  const std::unique_ptr<Branches> pool = branches_(options_.jobs);
  std::vector<const Open*> forked;
  for (const Open& o : open) {
    checkStop();
    LevelRun& run = runUpTo(prefix, lo + static_cast<int64_t>(o.index));
    const std::vector<int64_t> mine(o.taps.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                                    o.taps.end());
    if (run.seen().failed) {
      // Failed before this tap: so does every later one.
      out[o.variant][o.index] = Attempt{};
      tried_.emplace(o.taps, Attempt{});
    } else if (pool->start([&] {
                 for (const int64_t t : mine) run.tapAt(t);
                 return toBytes(finish(run, mine.back(), o.taps.size()));
               })) {
      forked.push_back(&o);
    } else {
      out[o.variant][o.index] = replay(o.taps);
    }
  }
  const auto results = pool->finish();
  for (size_t k = 0; k < forked.size(); ++k) {
    const Open& o = *forked[k];
    const Attempt a = fromBytes(results[k]);
    if (!results[k]) ++lostTries_;
    ++tries_;
    framesRun_ += a.frames;
    out[o.variant][o.index] = a;
    tried_.emplace(o.taps, a);
  }
  return out;
}

std::vector<TapWindow> Solver::windowsAfter(const std::vector<int64_t>& prefix, float ringSpeed,
                                            bool firstOnly) {
  const int64_t lo = prefix.empty() ? earliestFrame() : prefix.back() + 1;
  // One turn of the ring shows every gap there is; a slow or still ring is
  // searched as far as the longest wait.
  double span = options_.maxWaitSeconds;
  if (std::fabs(ringSpeed) > 1.0f) {
    span = std::min(span, 360.0 / std::fabs(ringSpeed) + options_.comfortSeconds);
  }
  const int64_t hi = lo + std::max<int64_t>(secondsToFrames(span), 1);
  if (options_.scanStride > 1) return sampledWindows(prefix, lo, hi, firstOnly);
  // The first gap alone is known once it closes or is wide enough to place a
  // tap with its full margin: the search goes a few frames at a time.
  const int64_t wide = 2 * secondsToFrames(options_.comfortSeconds) + 1;
  // Tries replayed one by one stop at the very frame that decides.
  const int64_t step = firstOnly ? (replaysEachTry() ? 1 : 16) : hi - lo + 1;
  std::vector<TapWindow> out;
  for (int64_t from = lo; from <= hi; from += step) {
    const int64_t to = std::min(hi, from + step - 1);
    const auto tries = scan(prefix, from, to, {nullptr}).front();
    for (size_t i = 0; i < tries.size(); ++i) {
      const int64_t f = from + static_cast<int64_t>(i);
      if (tries[i].outcome == TapOutcome::Fails) {
        if (firstOnly && !out.empty()) return out;
        continue;
      }
      if (!out.empty() && out.back().last == f - 1) {
        out.back().last = f;
      } else {
        out.push_back({f, f, f == lo, false});
      }
      if (firstOnly && out.back().frames() >= wide) return out;
    }
  }
  if (!out.empty() && out.back().last == hi) out.back().openAbove = true;
  return out;
}

bool Solver::sticksAfter(const std::vector<int64_t>& prefix, int64_t frame) {
  std::vector<int64_t> taps = prefix;
  taps.push_back(frame);
  return replay(taps).outcome != TapOutcome::Fails;
}

std::vector<TapWindow> Solver::sampledWindows(const std::vector<int64_t>& prefix, int64_t lo,
                                              int64_t hi, bool firstOnly) {
  const int64_t stride = options_.scanStride;
  const int64_t wide = 2 * secondsToFrames(options_.comfortSeconds) + 1;
  std::vector<TapWindow> out;
  // Adds the frames [from, to], all of which stick, to the gaps.
  auto add = [&](int64_t from, int64_t to) {
    if (!out.empty() && out.back().last == from - 1) {
      out.back().last = to;
    } else {
      out.push_back({from, to, from == lo, false});
    }
  };
  // Frames before `a` are known; a is a sample.
  int64_t a = lo;
  bool aSticks = sticksAfter(prefix, a);
  if (aSticks) add(a, a);
  while (a < hi) {
    if (firstOnly && !out.empty() && (out.back().last < a || out.back().frames() >= wide)) break;
    const int64_t b = std::min(hi, a + stride);
    const bool bSticks = sticksAfter(prefix, b);
    if (aSticks && bSticks) {
      add(a + 1, b);
    } else if (aSticks) {
      // The gap closes after a: find where.
      int64_t f = a + 1;
      while (f < b && sticksAfter(prefix, f)) add(f, f), ++f;
    } else if (bSticks) {
      // A gap opens before b: find where.
      int64_t f = b - 1;
      while (f > a && sticksAfter(prefix, f)) --f;
      add(f + 1, b);
    }
    a = b;
    aSticks = bSticks;
  }
  if (firstOnly && out.size() > 1) out.resize(1);
  if (!out.empty() && out.back().last == hi) out.back().openAbove = true;
  return out;
}

int64_t Solver::placeIn(const TapWindow& w) const {
  // In the middle of a gap, which leaves the most room on both sides; a gap
  // still open at the end of the turn searched is entered with a margin.
  const int64_t comfort = secondsToFrames(options_.comfortSeconds);
  if (!w.openAbove || w.frames() <= 2 * comfort) return (w.first + w.last) / 2;
  return w.first + comfort;
}

std::optional<Solver::Node> Solver::search(Node root, int32_t beamWidth, int32_t branches) {
  const int64_t cap = secondsToFrames(2.0 * options_.windowSideSeconds);
  std::vector<Node> beam{std::move(root)};
  for (int32_t depth = 0; depth < options_.maxTaps && !beam.empty(); ++depth) {
    std::vector<Node> next;
    for (const Node& node : beam) {
      const auto windows = windowsAfter(node.taps, node.ringSpeed, branches == 0);
      if (windows.empty()) continue;
      // The widest gaps, where a ball leaves the most room for the next
      // ones, and the earliest gap, for a level short of time.
      std::vector<const TapWindow*> follow;
      for (const auto& w : windows) {
        if (w.frames() >= options_.minGapFrames) follow.push_back(&w);
      }
      if (follow.empty()) continue;
      std::stable_sort(follow.begin(), follow.end(),
                       [](const auto* a, const auto* b) { return a->frames() > b->frames(); });
      follow.resize(std::min(follow.size(), static_cast<size_t>(std::max(branches, 0))));
      // The earliest gap wide enough.
      const TapWindow* earliest = nullptr;
      for (const auto& w : windows) {
        if (w.frames() >= options_.minGapFrames) {
          earliest = &w;
          break;
        }
      }
      if (std::find(follow.begin(), follow.end(), earliest) == follow.end()) {
        follow.push_back(earliest);
      }
      for (const TapWindow* w : follow) {
        Node child;
        child.taps = node.taps;
        child.taps.push_back(placeIn(*w));
        const Attempt& a = replay(child.taps);
        if (a.outcome == TapOutcome::Fails) continue;
        child.score = std::min(node.score, std::min(w->frames(), cap));
        child.room = node.room + w->frames();
        child.ringSpeed = a.ringSpeed;
        child.won = a.outcome == TapOutcome::Wins;
        child.winFrame = a.winFrame;
        next.push_back(std::move(child));
      }
    }
    std::stable_sort(next.begin(), next.end(), [](const Node& a, const Node& b) {
      if (a.won != b.won) return a.won;
      if (a.score != b.score) return a.score > b.score;
      if (a.room != b.room) return a.room > b.room;
      return a.taps.back() < b.taps.back();
    });
    if (!next.empty() && next.front().won) return next.front();
    if (static_cast<int32_t>(next.size()) > beamWidth) next.resize(static_cast<size_t>(beamWidth));
    beam = std::move(next);
  }
  return std::nullopt;
}

std::optional<Solution> Solver::solve() {
  Node root;
  root.score = secondsToFrames(2.0 * options_.windowSideSeconds);
  bool timed = false;
  {
    cursor_.reset();
    LevelRun probe(levels_, level_, "", "taps");
    probe.frame();
    root.ringSpeed = probe.ringSpeed();
    timed = probe.timedLevel();
  }
  auto found = search(root, options_.beamWidth, options_.branches);
  // A countdown may leave no time to wait for the widest gaps.
  if (!found) found = search(root, 1, 0);
  if (!found) {
    cursor_.reset();
    return std::nullopt;
  }
  // What is written must win when played from the start, as the validator will.
  tried_.erase(found->taps);
  const Attempt& check = replay(found->taps);
  if (check.outcome != TapOutcome::Wins) {
    throw std::runtime_error("level " + std::to_string(level_) +
                             ": the schedule found does not win when replayed from the start");
  }
  Solution s;
  s.level = level_;
  s.timed = timed;
  s.taps = found->taps;
  s.winFrame = check.winFrame;
  s.hookErrors = check.hookErrors;
  cursor_.reset();  // its world is not needed any more
  return s;
}

std::optional<std::vector<int64_t>> Solver::resolve(const std::vector<int64_t>& taps) {
  Node from;
  from.taps = taps;
  from.ringSpeed = replay(taps).ringSpeed;
  auto found = search(from, 1, 0);
  if (!found) return std::nullopt;
  return std::vector<int64_t>(found->taps.begin() + static_cast<std::ptrdiff_t>(taps.size()),
                              found->taps.end());
}

Solver::ExactSearch::ExactSearch(SolverOptions& options) : o(options), kept(options) {
  // A window is the same figure whatever shortcuts found the schedule: the
  // later taps are found again trying every frame and every gap.
  o.scanStride = 1;
  o.minGapFrames = 0;
}

Solver::ExactSearch::~ExactSearch() {
  o = kept;
}

TapWindow Solver::windowOf(const Solution& solution, size_t i, int64_t side) {
  const int64_t at = solution.taps[i];
  const std::vector<int64_t> prefix(solution.taps.begin(),
                                    solution.taps.begin() + static_cast<std::ptrdiff_t>(i));
  const std::vector<int64_t> rest(solution.taps.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                  solution.taps.end());
  const int64_t lowest = std::max(prefix.empty() ? earliestFrame() : prefix.back() + 1, at - side);
  const int64_t highest = at + side;
  // Branched tries are cheapest all at once; tries replayed from the start
  // only as far as the window reaches, which gives the same window.
  std::vector<Attempt> alone;
  if (!replaysEachTry()) alone = scan(prefix, lowest, highest, {nullptr}).front();
  auto outcomeAt = [&](int64_t f) {
    if (!alone.empty()) return alone[static_cast<size_t>(f - lowest)].outcome;
    std::vector<int64_t> taps = prefix;
    taps.push_back(f);
    return replay(taps).outcome;
  };
  auto sticks = [&](int64_t f) { return outcomeAt(f) != TapOutcome::Fails; };
  // Can the level still be won after this tap in frame f? With the later
  // taps moved along with this one, with them where they were, or with
  // them found again.
  auto winnable = [&](int64_t f) {
    const TapOutcome outcome = outcomeAt(f);
    if (outcome != TapOutcome::Sticks) return outcome == TapOutcome::Wins;
    std::vector<int64_t> along = prefix;
    std::vector<int64_t> kept = prefix;
    along.push_back(f);
    kept.push_back(f);
    for (const int64_t t : rest) {
      along.push_back(t + f - at);
      kept.push_back(std::max(t, kept.back() + 1));
    }
    if (replay(along).outcome == TapOutcome::Wins) return true;
    if (replay(kept).outcome == TapOutcome::Wins) return true;
    along.resize(prefix.size() + 1);
    return resolve(along).has_value();
  };
  // The frames where this ball sticks, around the solution's; a win is
  // searched for at both ends, and inwards from an end that has none. The
  // ends put the ball closest to its neighbours, so the frames between are
  // taken as winnable when the ends are.
  TapWindow w{at, at, false, false};
  while (w.first > lowest && sticks(w.first - 1)) --w.first;
  while (w.last < highest && sticks(w.last + 1)) ++w.last;
  while (w.first < at && !winnable(w.first)) ++w.first;
  while (w.last > at && !winnable(w.last)) --w.last;
  w.openBelow = w.first == lowest;
  w.openAbove = w.last == highest;
  return w;
}

bool Solver::measure(Solution& solution, int64_t floorFrames) {
  const ExactSearch exact(options_);
  const int64_t side = secondsToFrames(options_.windowSideSeconds);
  solution.windows.clear();
  bool wideEnough = true;
  for (size_t i = 0; i < solution.taps.size() && wideEnough; ++i) {
    solution.windows.push_back(windowOf(solution, i, side));
    wideEnough = solution.windows.back().frames() >= floorFrames;
  }
  cursor_.reset();
  return wideEnough;
}

std::optional<int64_t> Solver::narrowestWindow(const Solution& solution, int64_t floorFrames,
                                               int64_t ceilingFrames) {
  const ExactSearch exact(options_);
  int64_t narrowest = 2 * secondsToFrames(options_.windowSideSeconds) + 1;
  // A window wider than the ceiling is of no interest: it is looked for no farther.
  if (ceilingFrames > 0) narrowest = std::min(narrowest, ceilingFrames + 1);
  // The last taps are most often the narrowest: measured first, they leave
  // the others less to look at. A window narrower than the narrowest so far
  // lies within that many frames of its tap, so it is found whole.
  for (size_t k = solution.taps.size(); k-- > 0;) {
    const TapWindow w = windowOf(solution, k, narrowest);
    narrowest = std::min(narrowest, w.frames());
    if (narrowest < floorFrames) break;
  }
  cursor_.reset();
  if (narrowest < floorFrames) return std::nullopt;
  return narrowest;
}

}  // namespace rs::game::proving
