#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/generation/generator.h"

namespace rs::game::proving {

struct ProofOptions {
  double budgetSeconds = 20.0;  // wall-clock time for one scene; over it, no proof
  // Frames all the tries of one scene may play; over it, no proof. Unlike
  // the wall clock it is the same on every machine, so the level a request
  // is answered with does not depend on how fast or busy the machine is
  // (about 20 s of one core here; docs/performance.md).
  int64_t frameBudget = 4'000'000;
  double minWindowSeconds = 0.060;  // the narrowest tap window a proof may have
  // A level whose narrowest window is wider has no proof, found the sooner
  // for its windows not being measured past it (0: no such bound).
  double maxWindowSeconds = 0;
  // Partial schedules kept after each tap, and the widest gaps followed from
  // each (the earliest as well). Narrower than the level tools' 8 and 2:
  // measured on generated levels, twice as fast for windows within a frame
  // or two of theirs (docs/performance.md).
  int32_t beamWidth = 2;
  int32_t branches = 1;
  double earliestSeconds = 1.0;  // no tap before this game time
  // The next tap is searched every this many frames, and each frame only
  // next to a change (0: the floor's width in frames, the widest stride
  // that cannot miss a gap as wide as the floor).
  int64_t scanStride = 0;
};

struct Proof {
  std::vector<int64_t> taps;  // frames of the winning schedule
  int64_t winFrame = -1;
  double winSeconds = 0;  // game time of the win, for the stars' thresholds
  double narrowestWindowSeconds = 0;
};

// Plays the scene in a world of its own over the content folder's templates
// and settings; nullopt when no winning schedule with every window at
// least minWindowSeconds was found within the budget. Throws
// engine::LoadError naming the file or object when the content folder or
// the scene cannot be loaded.
std::optional<Proof> prove(const std::filesystem::path& contentDir, const nlohmann::json& scene,
                           const ProofOptions& options);

class Levels;
// The same over a folder already open (its extra scene is replaced), for
// many scenes proven one after another on one thread; `stopped`, asked
// between tries, gives up early.
std::optional<Proof> prove(Levels& levels, const nlohmann::json& scene, const ProofOptions& options,
                           const std::function<bool()>& stopped = {});

struct ProvenLevel {
  generation::GeneratedLevel level;
  Proof proof;
  int32_t seedsTried = 0;
  // False when the request's maxSeeds were all tried and none was proven:
  // then level and proof are empty, and the request needs other bounds.
  bool found = true;
  // The level is wider than the request's maxWindowSeconds: the narrowest
  // proven, taken once widenAfter seeds gave none inside the bounds.
  bool widened = false;
  // The level's ring turns at another speed than its seed drew it, to bring its windows
  // toward the request's aim (the speed is in the level's row).
  bool steered = false;
};

struct ProvingRequest {
  uint64_t firstSeed = 0;  // tried in turn: firstSeed, the next, ...
  int32_t difficulty = 0;
  generation::LevelLabel label;
  double minWindowSeconds = 0.060;  // the endless run asks for at least half the last level's
  double maxWindowSeconds = 1e9;    // and, to rise, no wider than it
  int32_t maxSeeds = 1000;          // seeds tried before the request is given up
  // Once this many seeds were tried and none was inside the bounds, the
  // narrowest of those proven wider than maxWindowSeconds (the first of
  // equals) is the answer (-1: never): the smallest step back, found without
  // asking again.
  int32_t widenAfter = -1;
  // Each seed's level is steered by the speed of its ring toward an aim inside the bounds
  // (game/proving/steering.h), never past the speeds the generator draws at the difficulty,
  // and proven again as it then is. A level inside the bounds but under the aim is taken only
  // once widenAfter seeds gave none nearer, before any wider one.
  bool steer = false;
  // Once set (by whoever asked), the request is no longer wanted: it stops
  // at the next try, answered found false.
  std::shared_ptr<const std::atomic<bool>> dropped;
};

// The answer to one request, proven here: the first seed whose level is
// proven within the request's bounds, the narrowest proven wider when
// widenAfter says so (either perhaps steered first), or found false once maxSeeds were tried (or
// `stopped` held between two tries, or the request was dropped). A seed whose level cannot be made
// or loaded is passed over like one that cannot be won fairly.
ProvenLevel proveRequest(Levels& levels, const ProvingRequest& request, const ProofOptions& options,
                         const std::function<bool()>& stopped = {});

// One worker thread that proves requests in order, each in a world of its own;
// the played world never waits for it and never depends on it.
class ProvingWorker {
 public:
  ProvingWorker(std::filesystem::path contentDir, ProofOptions options);
  ~ProvingWorker();  // stops at the next try and joins
  ProvingWorker(const ProvingWorker&) = delete;
  ProvingWorker& operator=(const ProvingWorker&) = delete;

  void ask(ProvingRequest request);
  std::optional<ProvenLevel> take();  // the oldest finished answer, without waiting
  bool busy() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace rs::game::proving
