/*
 * Puts a ProvingWorker behind the LevelSupply interface by forwarding both calls, so callers
 * depend on the interface alone.
 */
#include "game/modes/level_supply.h"

namespace rs::game::modes {

namespace {

class WorkerSupply final : public LevelSupply {
 public:
  WorkerSupply(const std::filesystem::path& contentDir, const proving::ProofOptions& options)
      : worker_(contentDir, options) {}
  void ask(proving::ProvingRequest request) override { worker_.ask(std::move(request)); }
  std::optional<proving::ProvenLevel> take() override { return worker_.take(); }

 private:
  // Held by value: the worker is built with the supply and destroyed with it.
  proving::ProvingWorker worker_;
};

}  // namespace

std::unique_ptr<LevelSupply> provingSupply(const std::filesystem::path& contentDir,
                                           const proving::ProofOptions& options) {
  return std::make_unique<WorkerSupply>(contentDir, options);
}

}  // namespace rs::game::modes
