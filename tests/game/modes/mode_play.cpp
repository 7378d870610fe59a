/*
 * Ties the modes to a test session's frames and turns what the trace says back into taps. The
 * modes step before the script, and taps due in the current frame are pressed after it. The
 * queries read the trace's events, so a level must be playing before its proof can be tapped.
 */
#include "tests/game/modes/mode_play.h"

#include <stdexcept>

#include "engine/media/text.h"

namespace rs::test {

namespace {

game::SessionOptions shippedContent(std::unique_ptr<engine::KeyValueStore> store) {
  game::SessionOptions options = contentRun(std::string(RS_SOURCE_DIR) + "/content");
  options.contentSettings = true;
  if (store) options.store = std::move(store);
  return options;
}

}  // namespace

ModePlay::ModePlay(std::unique_ptr<engine::KeyValueStore> store, bool window,
                   std::unique_ptr<game::modes::LevelSupply> supply)
    : TestSession(shippedContent(std::move(store))) {
  game::modes::ModesOptions options;
  options.waitForProofs = !window;
  options.prepareEarly = window;
  options.supply = std::move(supply);
  options.today = game::modes::Day{2026, 12, 25};
  modes_ = std::make_unique<game::modes::Modes>(session(), std::move(options));
  session().beforeScript = [this] { modes_->step(); };
  session().afterScript = [this] {
    if (taps_.contains(world().frameCount())) world().input().usePressed = true;
  };
  load(0);
}

ModePlay::~ModePlay() {
  // No frame may run after this: the beforeScript hook calls through modes_.
  modes_.reset();
}

int64_t ModePlay::levelStart() const {
  const std::vector<Json> loads = events("scene_load");
  if (loads.empty()) throw std::logic_error("no scene loaded yet");
  return loads.back()["frame"].get<int64_t>() + 1;
}

std::vector<int64_t> ModePlay::proofTaps() const {
  // The proof of the level that plays: a window may have the next one's already.
  const std::vector<Json> plays = events("mode", "step", "play");
  if (plays.empty()) throw std::logic_error("no level plays");
  std::optional<Json> proof;
  // Matched by mode and seed, not by order: a retried level plays again without a new "ready"
  // event.
  for (const Json& r : events("mode", "step", "ready")) {
    if (r["mode"] == plays.back()["mode"] && r["seed"] == plays.back()["seed"]) proof = r;
  }
  if (!proof) throw std::logic_error("no proof of the level that plays");
  std::vector<int64_t> frames;
  // Taps count from the level's first frame: loaded in frame 40, a tap at 25 lands on 41 + 25 =
  // 66.
  for (const Json& f : (*proof)["taps"]) frames.push_back(levelStart() + f.get<int64_t>());
  return frames;
}

void ModePlay::tapProof() {
  for (const int64_t f : proofTaps()) tapAt(f);
}

void ModePlay::tapToLose() {
  const int64_t from = world().frameCount() + 70;
  // Twelve taps, from 70 to 114 frames after the current one.
  for (int64_t k = 0; k < 12; ++k) tapAt(from + 4 * k);
}

bool ModePlay::runUntilMode(const std::string& step, double limit) {
  // Events already in the trace are counted first, so an earlier level's "won" does not end the
  // wait.
  const size_t before = events("mode", "step", step).size();
  return runUntil([&] { return events("mode", "step", step).size() > before; }, limit);
}

bool ModePlay::clickActive(const std::string& name) {
  engine::GameObject* o = world().findByName(name);
  if (!o) return false;
  return o->requireComponent<engine::Button>().click();
}

}  // namespace rs::test
