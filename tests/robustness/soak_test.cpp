// Soak: level plays back to back in one headless world, each from the menu and
// back to it: a level's committed solution replayed as its input, or random
// taps for a few seconds (levels are won, lost, retried, and load scenes of
// their own). Memory stays flat, and nothing (objects, routines) piles up from
// one return to the menu to the next.
//
// RS_SOAK_PLAYS sets the number of measured plays (default 24) for a longer
// run by hand; docs/reliability.md has the figures of one. RS_SOAK_TRACE
// names a file that receives the whole trace, so that a refactor can be
// checked to leave the soak's plays byte-identical (tools/trace_snapshot.sh).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/time/clock.h"
#include "game/session/session.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header of its allocator calls).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rs::test {
namespace {

namespace fs = std::filesystem;

// Counts the events a soak reports, scene loads the game made and hook
// errors, as they happen; the trace's text is written only for RS_SOAK_TRACE.
struct EventCounts {
  int64_t loads = 0;
  int64_t errors = 0;
  void take(const engine::TraceEvent& e) {
    if (e.is("scene_load")) ++loads;
    if (e.is("error")) ++errors;
  }
};

int64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

// Bytes the program holds on its heap. Under AddressSanitizer, freed memory
// waits in a quarantine that the resident size counts; the allocator's own
// count leaves it out.
int64_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

struct Counts {
  size_t objects = 0;
  size_t routines = 0;
  bool operator==(const Counts&) const = default;
};

int32_t measuredPlays() {
  const char* text = std::getenv("RS_SOAK_PLAYS");
  return text ? std::max(1, std::atoi(text)) : 24;
}

// A level's committed solution: its taps, in ticks from the level's load.
std::optional<std::vector<int64_t>> solutionTaps(int32_t level) {
  const fs::path file =
      fs::path(RS_SOURCE_DIR) / "content" / "solutions" / (std::to_string(level) + ".txt");
  if (!fs::exists(file)) return std::nullopt;
  const engine::InputScript script = engine::InputScript::load(file, {});
  std::vector<int64_t> taps;
  for (const engine::ScriptEvent& e : script.events()) {
    if (e.verb == "use" && !e.frame) taps.push_back(e.ticks);
  }
  return taps;
}

constexpr int64_t kFrameTicks = 5;

class Soak {
 public:
  Soak() {
    game::SessionOptions options;
    options.contentDir = std::string(RS_SOURCE_DIR) + "/content";  // the shipped levels
    options.listener = [this](const engine::TraceEvent& e) { counts_.take(e); };
    session_ = std::make_unique<game::Session>(std::move(options));
    if (const char* path = std::getenv("RS_SOAK_TRACE")) {
      copy_.open(path);
      world().trace().open(&copy_);
    }
    for (int32_t i = 1; i < world().sceneCount(); ++i) solutions_[i] = solutionTaps(i);
  }
  engine::World& world() { return session_->world(); }
  const EventCounts& trace() const { return counts_; }
  int64_t frames() const { return frames_; }
  // Scene loads the game made itself: wins, retries, the end screens' buttons.
  int64_t gameLoads() const { return counts_.loads - ownLoads_; }
  int32_t solved() const { return solved_; }
  size_t mostObjects() const { return mostObjects_; }
  size_t mostRoutines() const { return mostRoutines_; }
  Counts counts() { return {world().objects().size(), world().routineCount()}; }
  // After the first frame of the last level played.
  const Counts& levelStart() const { return levelStart_; }

  // Loads a scene and runs its first frame.
  void visit(int32_t index) {
    load(index);
    std::mt19937 unused;
    run(1, {}, unused);
  }

  void menu(std::mt19937& rng) {
    load(0);
    run(std::uniform_int_distribution<int32_t>(20, 60)(rng), {}, rng);
  }

  // Plays a level from its load: its solution, or random taps for 1 to 4 s.
  void play(int32_t index, bool bySolution, std::mt19937& rng) {
    load(index);
    noteStart_ = true;
    const auto& taps = solutions_[index];
    if (bySolution && taps && !taps->empty()) {
      ++solved_;
      // Two seconds past the last tap: a won level waits 1.5 s before it
      // loads the next one, which then plays on for the rest.
      run(static_cast<int32_t>((taps->back() + 2 * engine::kTicksPerSecond) / kFrameTicks), *taps,
          rng);
    } else {
      run(std::uniform_int_distribution<int32_t>(60, 240)(rng), {}, rng, 1.0 / 15.0);
    }
  }

 private:
  void load(int32_t index) {
    session_->load(index);
    ++ownLoads_;
  }

  void run(int32_t count, const std::vector<int64_t>& taps, std::mt19937& rng,
           double tapChance = 0.0) {
    std::bernoulli_distribution tap(tapChance);
    size_t next = 0;
    int64_t since = 0;
    for (int32_t f = 0; f < count; ++f) {
      since += kFrameTicks;
      // A tap belongs to the first frame whose end reaches its time.
      bool use = false;
      while (next < taps.size() && taps[next] <= since) {
        use = true;
        ++next;
      }
      if (use || (tapChance > 0.0 && tap(rng))) world().input().usePressed = true;
      world().frame(kFrameTicks);
      ++frames_;
      if (noteStart_) {
        levelStart_ = counts();
        noteStart_ = false;
      }
      mostObjects_ = std::max(mostObjects_, world().objects().size());
      mostRoutines_ = std::max(mostRoutines_, world().routineCount());
    }
  }

  // Both outlive the world, which traces while it goes.
  EventCounts counts_;
  std::ofstream copy_;
  std::unique_ptr<game::Session> session_;
  std::map<int32_t, std::optional<std::vector<int64_t>>> solutions_;
  int64_t frames_ = 0;
  int64_t ownLoads_ = 0;
  int32_t solved_ = 0;
  size_t mostObjects_ = 0;
  size_t mostRoutines_ = 0;
  Counts levelStart_;
  bool noteStart_ = false;
};

TEST(Soak, LevelPlaysBackToBackKeepMemoryObjectsAndRoutinesFlat) {
  Soak soak;
  engine::World& world = soak.world();
  const int32_t levels = world.sceneCount() - 1;
  ASSERT_GE(levels, 1);
  std::mt19937 rng(424242);

  // Every scene twice, so that the content's caches (each scene's recipe,
  // recorded on its second build; every template) are full before anything
  // is measured.
  for (int32_t lap = 0; lap < 2; ++lap) {
    for (int32_t i = 0; i < world.sceneCount(); ++i) soak.visit(i);
  }
  const int32_t warmPlays = 4;
  const int32_t plays = warmPlays + measuredPlays();
  std::optional<Counts> menuCounts;
  std::map<int32_t, std::pair<size_t, size_t>> levelSpread;  // least and most objects
  int64_t heapAtStart = 0;
  int64_t residentAtStart = 0;
  int64_t mostHeap = 0;
  int64_t mostResident = 0;
  for (int32_t p = 0; p < plays; ++p) {
    soak.menu(rng);
    const Counts atMenu = soak.counts();
    if (p == warmPlays) {
      menuCounts = atMenu;
      heapAtStart = liveHeapBytes();
      residentAtStart = residentBytes();
    }
    if (p > warmPlays) {
      EXPECT_EQ(atMenu, *menuCounts) << "objects " << atMenu.objects << " and routines "
                                     << atMenu.routines << " back in the menu after play " << p;
      mostHeap = std::max(mostHeap, liveHeapBytes() - heapAtStart);
      mostResident = std::max(mostResident, residentBytes() - residentAtStart);
    }
    // Level after level, and every other lap by its solution.
    const int32_t index = 1 + p % levels;
    const bool bySolution = (p / levels + p) % 2 == 0;
    soak.play(index, bySolution, rng);
    // A level's own start varies with the save (the failure count, a pending
    // continue): noted, not compared. Anything that outlives a load would
    // show in the menu's counts above.
    const Counts atLevel = soak.levelStart();
    auto& [least, most] =
        levelSpread.try_emplace(index, atLevel.objects, atLevel.objects).first->second;
    least = std::min(least, atLevel.objects);
    most = std::max(most, atLevel.objects);
  }
  size_t widestSpread = 0;
  for (const auto& [index, spread] : levelSpread) {
    widestSpread = std::max(widestSpread, spread.second - spread.first);
  }
  world.trace().flush();
  const int64_t heapGrowth = liveHeapBytes() - heapAtStart;
  const int64_t residentGrowth = residentBytes() - residentAtStart;
  std::printf(
      "[ soak     ] %d plays (%d by solution), %lld frames, %lld scene loads by the game, "
      "%lld hook errors: heap %+lld KiB (most %+lld), resident %+lld KiB (most %+lld), at most "
      "%zu objects and %zu routines; a level's start varied by at most %zu objects\n",
      plays, soak.solved(), static_cast<long long>(soak.frames()),
      static_cast<long long>(soak.gameLoads()), static_cast<long long>(soak.trace().errors),
      static_cast<long long>(heapGrowth / 1024), static_cast<long long>(mostHeap / 1024),
      static_cast<long long>(residentGrowth / 1024), static_cast<long long>(mostResident / 1024),
      soak.mostObjects(), soak.mostRoutines(), widestSpread);
  // A few hundred KiB of store entries may still come; a leak of one scene's
  // objects per play would be megabytes by the end of a long run.
  EXPECT_LT(heapGrowth, 1 << 20) << "the live heap grew by " << heapGrowth << " bytes";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(residentGrowth, 4 << 20) << "the resident size grew by " << residentGrowth << " bytes";
#endif
}

}  // namespace
}  // namespace rs::test
