#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "game/proving/prover.h"

namespace rs::game::modes {

// Where the modes get their proven levels: answers come in the order of the requests.
class LevelSupply {
 public:
  virtual ~LevelSupply() = default;
  virtual void ask(proving::ProvingRequest request) = 0;
  // The oldest finished answer, without waiting.
  virtual std::optional<proving::ProvenLevel> take() = 0;
};

// The game's own: a worker thread proving each request in a world of its own.
std::unique_ptr<LevelSupply> provingSupply(const std::filesystem::path& contentDir,
                                           const proving::ProofOptions& options);

}  // namespace rs::game::modes
