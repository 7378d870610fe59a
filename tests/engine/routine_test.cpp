// Routines: waits on the game clock (exact in ticks), on real time and for the
// next frame; they die with their component, object or scene, and an error
// inside one ends only that routine.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What a routine saw each time it resumed: the frame and the game ticks.
struct Resumes {
  // Filled in step with ticks by mark(), one entry in each per call. Entry 0 comes from the start,
  // as a routine runs at once to its first wait; the later ones come from resumes.
  std::vector<int64_t> frames;
  std::vector<int64_t> ticks;
  // Set by the last statement of a routine that runs to its end. With frameGone true and this
  // false, the routine was cut off at a wait or left by an exception.
  bool ended = false;
  bool frameGone = false;  // the coroutine's frame was destroyed
};

// Marks the routine's coroutine frame as destroyed when it goes.
struct FrameGuard {
  // The guard is a local of the coroutine, so its destructor runs when the body finishes, when an
  // exception leaves it, and when the coroutine is destroyed while suspended.
  Resumes* r;
  ~FrameGuard() { r->frameGone = true; }
};

void mark(World& w, Resumes* r) {
  r->frames.push_back(w.frameCount());
  r->ticks.push_back(w.clock().ticks);
}

// The arguments are copied into the coroutine frame, so they stay usable after the hook that
// started the routine has returned.
Routine waitGame(World* w, Resumes* r, double seconds) {
  FrameGuard guard{r};
  mark(*w, r);
  co_await waitSeconds(seconds);
  mark(*w, r);
  r->ended = true;
}

Routine waitReal(World* w, Resumes* r, double seconds) {
  FrameGuard guard{r};
  mark(*w, r);
  co_await waitRealSeconds(seconds);
  mark(*w, r);
  r->ended = true;
}

// Marks once before each wait and once after the last, which gives times + 1 entries: 3 rounds
// started in frame 0 leave frames 0, 1, 2, 3.
Routine everyFrame(World* w, Resumes* r, int32_t times) {
  FrameGuard guard{r};
  for (int32_t i = 0; i < times; ++i) {
    mark(*w, r);
    co_await nextFrame();
  }
  mark(*w, r);
  r->ended = true;
}

Routine failing(World* w, Resumes* r) {
  FrameGuard guard{r};
  mark(*w, r);
  co_await nextFrame();
  mark(*w, r);
  throw LookupError("no Rotator in the scene");
}

// One object with a probe that starts `make` in frame `startFrame`'s step.
template <class Make>
TestProbe& starter(TestWorld& w, const std::string& name, int64_t startFrame, Make make) {
  // The routine is started through this probe, which makes the probe its owner. The reference is
  // returned so that a test can destroy the probe or its object and watch the routine go.
  TestProbe& p = w->createObject(name).addComponent<TestProbe>();
  p.label = name;
  p.whenFrame = [&w, startFrame, make](TestProbe& self) {
    if (self.frameCount() == startFrame) self.startRoutine(make(w.world));
  };
  return p;
}

struct GameWaitCase {
  double seconds;
  int64_t resumeFrame;  // started in frame 0's step, at tick 5
};

void PrintTo(const GameWaitCase& c, std::ostream* os) {
  *os << c.seconds << " s, resumed in frame " << c.resumeFrame;
}

class GameWait : public ::testing::TestWithParam<GameWaitCase> {};

TEST_P(GameWait, ResumesInTheFirstFrameWhoseTimeReachesTheDeadline) {
  const GameWaitCase c = GetParam();
  TestWorld w;
  Resumes r;
  starter(w, "A", 0, [&](World& world) { return waitGame(&world, &r, c.seconds); });
  // Frame numbers start at 0, so resumeFrame + 1 frames reach the resume and two more follow it.
  // Example: 0.02 s is 6 ticks, and a start at tick 5 gives a deadline of 11. Frame 1 stands at
  // tick 10 and frame 2 at 15, so it resumes in frame 2. A wait of 0 s still gives up the current
  // frame and resumes in frame 1.
  w.frames(static_cast<int32_t>(c.resumeFrame) + 3);
  ASSERT_TRUE(r.ended);
  EXPECT_THAT(r.frames, ElementsAre(0, c.resumeFrame));
  // Counted in whole ticks: never early by rounding, never a frame late.
  EXPECT_GE(r.ticks[1] - r.ticks[0], secondsToTicks(c.seconds));
  EXPECT_EQ(w->routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seconds, GameWait,
                         ::testing::Values(GameWaitCase{0.0, 1}, GameWaitCase{1.0 / 60.0, 1},
                                           GameWaitCase{0.02, 2}, GameWaitCase{0.1, 6},
                                           GameWaitCase{1.5, 90}, GameWaitCase{2.5, 150},
                                           GameWaitCase{5.0, 300}));

TEST(Routine, ExactOverALongWait) {
  // A float accumulator of 1/60 s frames drifts; ticks do not.
  TestWorld w;
  Resumes r;
  starter(w, "A", 0, [&](World& world) { return waitGame(&world, &r, 100.0); });
  // 100 s is 30000 ticks, due at tick 30005 after a start at tick 5. These 6000 frames end at tick
  // 30000, one frame short, and the next one lands exactly on the deadline.
  w.frames(6000);
  EXPECT_FALSE(r.ended);
  w.frames(1);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.ticks[1] - r.ticks[0], 30000);
}

TEST(Routine, RealSecondsFollowTheWallClockNotTheGameClock) {
  // With simulated real time off, the real clock moves only through setRealTime(), so the test can
  // hold it still while game time runs.
  World world(WorldOptions{.logToStderr = false, .simulatedRealTime = false});
  Resumes r;
  TestProbe& p = world.createObject("A").addComponent<TestProbe>();
  p.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) self.startRoutine(waitReal(&world, &r, 2.5));
  };
  // Set before frame 0, in which the routine starts, so the deadline is 10.0 + 2.5 = 12.5. The 400
  // frames that follow pass over 6 s of game time without ending the wait. Frame 400 sees 12.4 and
  // is too early; frame 401 sees 12.5 and resumes.
  world.setRealTime(10.0);
  for (int i = 0; i < 400; ++i) world.frame(5);  // game time runs, real time stands
  EXPECT_FALSE(r.ended);
  world.setRealTime(12.4);
  world.frame(5);
  EXPECT_FALSE(r.ended);
  world.setRealTime(12.5);
  world.frame(5);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.frames.back(), 401);
}

TEST(Routine, RealSecondsFollowTheSimulatedClockHeadless) {
  TestWorld w;
  Resumes r;
  starter(w, "A", 0, [&](World& world) { return waitReal(&world, &r, 2.5); });
  w.frames(160);
  // Here the real clock advances with the frames, 1/60 s each, so 2.5 s takes 150 of them.
  EXPECT_THAT(r.frames, ElementsAre(0, 150));
}

TEST(Routine, NextFrameResumesOncePerFrame) {
  TestWorld w;
  Resumes r;
  starter(w, "A", 0, [&](World& world) { return everyFrame(&world, &r, 3); });
  w.frames(6);
  EXPECT_THAT(r.frames, ElementsAre(0, 1, 2, 3));
  EXPECT_TRUE(r.ended);
}

TEST(Routine, StartedDuringTheRoutinePhaseWaitsForTheNextFrame) {
  TestWorld w;
  Resumes outer;
  Resumes inner;
  TestProbe& p = w->createObject("A").addComponent<TestProbe>();
  // Started by a routine as it resumes: runs at once to its first wait, and
  // does not resume again in that frame's routine phase.
  auto chain = [](World* world, TestProbe* self, Resumes* o, Resumes* in) -> Routine {
    // The lambda captures nothing and takes all it needs as parameters. Captures would live in the
    // lambda object and not in the coroutine frame, so a resume would depend on that object still
    // existing.
    mark(*world, o);
    co_await nextFrame();
    mark(*world, o);
    self->startRoutine(everyFrame(world, in, 2));
    o->ended = true;
  };
  p.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) self.startRoutine(chain(&w.world, &self, &outer, &inner));
  };
  w.frames(5);
  EXPECT_THAT(outer.frames, ElementsAre(0, 1));
  // Frame 1 appears once, from the run up to the first wait inside startRoutine(). A second resume
  // in the same phase would give 1, 1, 2.
  EXPECT_THAT(inner.frames, ElementsAre(1, 2, 3));
}

TEST(Routine, DiesWithItsObject) {
  TestWorld w;
  Resumes r;
  TestProbe& p = starter(w, "A", 0, [&](World& world) { return everyFrame(&world, &r, 100); });
  w.frames(3);
  // Called between frames, after frame 2. The routine has most of its 100 rounds left, so its end
  // can only come from the removal, and it gets no resume in frame 3.
  p.destroy(p.gameObject());
  w.frames(3);
  EXPECT_THAT(r.frames, ElementsAre(0, 1, 2));
  EXPECT_TRUE(r.frameGone);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST(Routine, DiesWithItsComponentButNotWithASiblingComponent) {
  TestWorld w;
  Resumes mine;
  Resumes sibling;
  TestProbe& a = starter(w, "A", 0, [&](World& world) { return everyFrame(&world, &mine, 100); });
  // Both probes sit on one object, and each starts its own routine. Destroying a must end only the
  // routine that a started, since the owner is the component and not the object.
  TestProbe& b = a.gameObject().addComponent<TestProbe>();
  b.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) self.startRoutine(everyFrame(&w.world, &sibling, 100));
  };
  w.frames(2);
  a.destroy(a);
  w.frames(2);
  EXPECT_THAT(mine.frames, ElementsAre(0, 1));
  EXPECT_TRUE(mine.frameGone);
  EXPECT_THAT(sibling.frames, ElementsAre(0, 1, 2, 3));
}

TEST(Routine, DiesWithItsSceneAndLivesOnInASurvivor) {
  TestWorld w;
  w.useContent("engine/frames");
  w->loadSceneNow(0);
  Resumes inScene;
  Resumes inKeeper;
  w.probe("first").whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) {
      self.startRoutine(waitGame(&w.world, &inScene, 1.5));
    }
  };
  w.probe("keeper").whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) {
      self.startRoutine(waitGame(&w.world, &inKeeper, 1.5));
    }
  };
  // Frames 0 to 9 leave both 1.5 s waits pending when the scene changes. The 100 frames after it
  // run past frame 90, where both would be due: only the keeper's routine resumes, and on its
  // original deadline, so the change does not restart its wait.
  w.frames(10);
  w->loadScene(1);
  w.frames(100);
  EXPECT_THAT(inScene.frames, ElementsAre(0));
  EXPECT_TRUE(inScene.frameGone);
  EXPECT_THAT(inKeeper.frames, ElementsAre(0, 90));
}

TEST(Routine, ErrorInsideIsReportedAndEndsOnlyThatRoutine) {
  TestWorld w;
  Resumes bad;
  Resumes good;
  TestProbe& p = w->createObject("A").addComponent<TestProbe>();
  p.label = "a";
  p.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() != 0) return;
    // Both routines wait for frame 1, where this one throws. The other must still resume in that
    // frame and in the two after it.
    self.startRoutine(failing(&w.world, &bad));
    self.startRoutine(everyFrame(&w.world, &good, 3));
  };
  ::testing::internal::CaptureStderr();
  w.frames(5);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(bad.frames, ElementsAre(0, 1));
  EXPECT_TRUE(bad.frameGone);
  EXPECT_THAT(good.frames, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(journal(), Contains("4 a frame")) << "its component goes on";
  const auto errors = w.events("error");
  ASSERT_EQ(errors.size(), 1u);
  // The event names the frame of the throw, not of the start, and "routine" in place of a hook.
  // The component is given by its class name, TestProbe, and not by the probe's label "a".
  EXPECT_EQ(errors[0]["frame"], 1);
  EXPECT_EQ(errors[0]["object"], "A");
  EXPECT_EQ(errors[0]["component"], "TestProbe");
  EXPECT_EQ(errors[0]["hook"], "routine");
  EXPECT_EQ(errors[0]["message"], "no Rotator in the scene");
  EXPECT_THAT(err, HasSubstr("no Rotator in the scene"));
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST(Routine, NamedRoutineIsTraced) {
  TestWorld w;
  Resumes r;
  TestProbe& p = w->createObject("Controller").addComponent<TestProbe>();
  p.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) {
      self.startRoutine(waitGame(&w.world, &r, 1.5), "yenilevel");
    }
  };
  // One frame is enough: the event is written when the routine starts, long before its 1.5 s wait
  // is over.
  w.frames(1);
  const auto started = w.events("routine");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["object"], "Controller");
  EXPECT_EQ(started[0]["name"], "yenilevel");
  EXPECT_THAT(w.events("error"), IsEmpty());
}

}  // namespace
}  // namespace rs::engine::testing
