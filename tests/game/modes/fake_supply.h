#pragma once

// Proven levels without the solver, for tests of what the modes do with them: each request
// is answered with the level its first seed makes and a made-up proof, as many answers as
// the test lets out. The requests are kept, in the order asked.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/generation/generator.h"
#include "game/modes/level_supply.h"

namespace rs::test {

class FakeSupply final : public game::modes::LevelSupply {
 public:
  // `requests`: where the requests go; `allowed`: how many answers may be given out so far
  // (none: all).
  explicit FakeSupply(std::vector<game::proving::ProvingRequest>* requests,
                      const int32_t* allowed = nullptr)
      : requests_(requests), allowed_(allowed) {}

  // The made-up proof's narrowest window at a difficulty: narrower step by step.
  static double windowAt(int32_t difficulty) { return 0.400 - 0.010 * difficulty; }

  void ask(game::proving::ProvingRequest request) override { requests_->push_back(request); }
  std::optional<game::proving::ProvenLevel> take() override {
    if (given_ >= static_cast<int32_t>(requests_->size())) return std::nullopt;
    if (allowed_ && given_ >= *allowed_) return std::nullopt;
    const game::proving::ProvingRequest& r = (*requests_)[static_cast<size_t>(given_++)];
    game::proving::ProvenLevel answer;
    answer.level = game::generation::generateLevel(r.firstSeed, r.difficulty, r.label);
    answer.proof.winFrame = 600;
    answer.proof.winSeconds = 10.0;
    answer.proof.narrowestWindowSeconds = windowAt(r.difficulty);
    answer.seedsTried = 1;
    return answer;
  }

 private:
  std::vector<game::proving::ProvingRequest>* requests_;
  const int32_t* allowed_;
  int32_t given_ = 0;
};

}  // namespace rs::test
