// Soak: level after level in one headless world, with random taps, going back
// and forth through the scene loads. Memory stays flat, and nothing (objects,
// routines) piles up from one load of a scene to the next.
//
// RS_SOAK_CYCLES sets the number of measured cycles (default 3) for a longer
// run by hand; docs/reliability.md has the figures of one.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <streambuf>

#include "engine/core/world.h"
#include "tests/game/support/level_world.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header of its allocator calls).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rs::test {
namespace {

class NullStream final : public std::ostream {
 public:
  NullStream() : std::ostream(&sink_) {}

 private:
  class Sink final : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  Sink sink_;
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

int32_t measuredCycles() {
  const char* text = std::getenv("RS_SOAK_CYCLES");
  return text ? std::max(1, std::atoi(text)) : 3;
}

TEST(Soak, LevelAfterLevelKeepsMemoryObjectsAndRoutinesFlat) {
  NullStream sink;  // outlives the world, which traces while it goes
  LevelWorld level;
  level.world().trace().open(&sink);
  engine::World& world = level.world();
  const int32_t scenes = world.sceneCount();
  ASSERT_GE(scenes, 2);

  // 0, 1, ..., last, ..., 1: every load goes from one scene to a neighbour.
  std::vector<int32_t> cycle;
  for (int32_t i = 0; i < scenes; ++i) cycle.push_back(i);
  for (int32_t i = scenes - 2; i > 0; --i) cycle.push_back(i);

  std::mt19937 rng(424242);
  std::uniform_int_distribution<int32_t> playFrames(60, 240);
  std::bernoulli_distribution tap(1.0 / 15.0);
  // After the first cycle every scene has been loaded once from each side and
  // everything that lives across loads exists: the counts of the second cycle
  // are those of every later one.
  const int32_t warmCycles = 2;
  const int32_t cycles = warmCycles + measuredCycles();
  std::map<int32_t, Counts> settled;
  int64_t heapAtStart = 0;
  int64_t residentAtStart = 0;
  size_t mostObjects = 0;
  size_t mostRoutines = 0;
  for (int32_t c = 0; c < cycles; ++c) {
    if (c == warmCycles) {
      heapAtStart = liveHeapBytes();
      residentAtStart = residentBytes();
    }
    for (const int32_t index : cycle) {
      level.load(index);
      level.frames(1);
      const Counts now{world.objects().size(), world.routineCount()};
      if (c == warmCycles - 1) settled[index] = now;
      if (c >= warmCycles) {
        EXPECT_EQ(now.objects, settled[index].objects)
            << "objects after loading scene " << index << " in cycle " << c;
        EXPECT_EQ(now.routines, settled[index].routines)
            << "routines after loading scene " << index << " in cycle " << c;
      }
      const int32_t frames = playFrames(rng);
      for (int32_t f = 0; f < frames; ++f) {
        if (tap(rng)) world.input().usePressed = true;
        world.frame(5);
        mostObjects = std::max(mostObjects, world.objects().size());
        mostRoutines = std::max(mostRoutines, world.routineCount());
      }
    }
  }
  const int64_t heapGrowth = liveHeapBytes() - heapAtStart;
  const int64_t residentGrowth = residentBytes() - residentAtStart;
  std::printf(
      "[ soak     ] %d cycles of %zu loads: heap %+lld KiB, resident %+lld KiB, "
      "at most %zu objects and %zu routines\n",
      cycles, cycle.size(), static_cast<long long>(heapGrowth / 1024),
      static_cast<long long>(residentGrowth / 1024), mostObjects, mostRoutines);
  // A few hundred KiB of caches and store entries may still come; a leak of
  // one scene's objects per load would be megabytes by now.
  EXPECT_LT(heapGrowth, 1 << 20) << "the live heap grew by " << heapGrowth << " bytes";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(residentGrowth, 4 << 20) << "the resident size grew by " << residentGrowth << " bytes";
#endif
}

}  // namespace
}  // namespace rs::test
