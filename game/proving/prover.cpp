#include "game/proving/prover.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/time/clock.h"
#include "game/proving/level_run.h"
#include "game/proving/solver.h"
#include "game/proving/steering.h"

namespace rs::game::proving {

namespace {

using Clock = std::chrono::steady_clock;

SolverOptions solverOptions(const ProofOptions& options, int64_t frameTicks) {
  SolverOptions o;
  // A gap narrower than the floor cannot hold a window as wide.
  const double frame = engine::ticksToSeconds(frameTicks);
  o.minGapFrames = std::max<int64_t>(
      1, static_cast<int64_t>(std::ceil(options.minWindowSeconds / frame - 1e-9)));
  o.scanStride = options.scanStride > 0 ? options.scanStride : o.minGapFrames;
  o.beamWidth = options.beamWidth;
  o.branches = options.branches;
  o.earliestSeconds = options.earliestSeconds;
  // In the game every try replays from the start: nothing forks.
  o.jobs = 0;
  return o;
}

}  // namespace

std::optional<Proof> prove(Levels& levels, const nlohmann::json& scene, const ProofOptions& options,
                           const std::function<bool()>& stopped) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.budgetSeconds));
  levels.setExtraScene(scene);
  Solver solver(levels, levels.extraScene(), solverOptions(options, levels.frameTicks()));
  solver.stopWhen([&] {
    return solver.framesRun() > options.frameBudget || Clock::now() > deadline ||
           (stopped && stopped());
  });
  try {
    auto solution = solver.solve();
    // A level whose winning run has a hook error is a faulty level, not a fair one.
    if (!solution || solution->hookErrors > 0) return std::nullopt;
    const SolverOptions used = solverOptions(options, levels.frameTicks());
    const double frame = engine::ticksToSeconds(levels.frameTicks());
    // The widest whole frames the upper bound allows, a hair over as the floor.
    const int64_t ceiling =
        options.maxWindowSeconds > 0
            ? std::max<int64_t>(
                  1, static_cast<int64_t>(std::floor((options.maxWindowSeconds + 1e-9) / frame)))
            : 0;
    const auto narrowest = solver.narrowestWindow(*solution, used.minGapFrames, ceiling);
    if (!narrowest || solution->taps.empty()) return std::nullopt;
    if (ceiling > 0 && *narrowest > ceiling) return std::nullopt;
    Proof proof;
    proof.taps = solution->taps;
    proof.winFrame = solution->winFrame;
    proof.winSeconds = static_cast<double>(solution->winFrame + 1) * frame;
    proof.narrowestWindowSeconds = static_cast<double>(*narrowest) * frame;
    // A hair under for the floating point of whole frames: 4 frames are 66.7 ms.
    if (proof.narrowestWindowSeconds + 1e-9 < options.minWindowSeconds) return std::nullopt;
    return proof;
  } catch (const SolverStopped&) {
    return std::nullopt;
  }
}

std::optional<Proof> prove(const std::filesystem::path& contentDir, const nlohmann::json& scene,
                           const ProofOptions& options) {
  Levels levels(contentDir);
  return prove(levels, scene, options);
}

ProvenLevel proveRequest(Levels& levels, const ProvingRequest& request, const ProofOptions& options,
                         const std::function<bool()>& asked) {
  const std::function<bool()> stopped = [&] {
    return (asked && asked()) ||
           (request.dropped && request.dropped->load(std::memory_order_relaxed));
  };
  ProvenLevel out;
  out.found = false;
  ProofOptions o = options;
  o.minWindowSeconds = std::max(o.minWindowSeconds, request.minWindowSeconds);
  const bool bounded = request.maxWindowSeconds < 1e8;
  const bool steer = bounded && request.steer;
  const double frame = engine::ticksToSeconds(levels.frameTicks());
  std::optional<SteerAim> aim;
  if (steer) {
    aim = steerAim(o.minWindowSeconds, request.maxWindowSeconds,
                   generation::curveWindow(request.difficulty), frame);
    aim->speeds = generation::ringSpeeds(request.difficulty);
    aim->label = request.label;
  }
  std::optional<ProvenLevel> wider;  // the narrowest proven over the upper bound
  // Steered, the widest proven inside the bounds but under the aim's `near`: taken before a
  // wider one, but only once widenAfter seeds gave none nearer, since a narrow level binds
  // every level after it.
  std::optional<ProvenLevel> under;
  const auto fallBack = [&] {
    ProvenLevel& taken = under ? *under : *wider;
    taken.seedsTried = out.seedsTried;
    taken.widened = !under;
    return std::move(taken);
  };
  for (int32_t k = 0; k < request.maxSeeds && !stopped(); ++k) {
    if ((wider || under) && request.widenAfter >= 0 && k >= request.widenAfter) return fallBack();
    out.seedsTried = k + 1;
    // A window wider than the bound, or than the narrowest wider level so far, decides
    // nothing: it is looked for no farther. A level that may be steered has its windows
    // measured whole, since the speed it is steered to depends on them.
    o.maxWindowSeconds = 0;
    if (bounded && request.widenAfter < 0 && !steer) o.maxWindowSeconds = request.maxWindowSeconds;
    if (bounded && wider && !steer) {
      o.maxWindowSeconds = wider->proof.narrowestWindowSeconds - frame / 2.0;
    }
    try {
      auto level = generation::generateLevel(request.firstSeed + static_cast<uint64_t>(k),
                                             request.difficulty, request.label);
      auto proof = prove(levels, level.scene, o, stopped);
      bool steered = false;
      if (steer && proof && !stopped()) {
        SteeredProof best =
            steerLevel(levels, std::move(level), std::move(*proof), *aim, o, stopped);
        level = std::move(best.level);
        proof = std::move(best.proof);
        steered = best.steered;
      }
      if (!proof) continue;
      const double window = proof->narrowestWindowSeconds;
      // A hair over for the floating point of whole frames, as the floor.
      if (window > request.maxWindowSeconds + 1e-9) {
        if (!wider || window < wider->proof.narrowestWindowSeconds) {
          wider = ProvenLevel{std::move(level), std::move(*proof), 0, true, false, steered};
        }
        continue;
      }
      if (aim && window + 1e-9 < aim->near) {
        if (!under || window > under->proof.narrowestWindowSeconds) {
          under = ProvenLevel{std::move(level), std::move(*proof), 0, true, false, steered};
        }
        continue;
      }
      out.level = std::move(level);
      out.proof = std::move(*proof);
      out.steered = steered;
      out.found = true;
      return out;
    } catch (const std::exception&) {
      // Passed over: the next seed is tried.
    }
  }
  if ((wider || under) && request.widenAfter >= 0 && !stopped()) return fallBack();
  return out;
}

}  // namespace rs::game::proving
