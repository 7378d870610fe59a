// Scene loads: deferred to the end of the frame, refused for unknown scenes,
// and carrying over the objects marked to survive.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/media/text.h"
#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives scene changes through a TestWorld on the engine/frames content and checks them from three
// sides: the labels of the live probes, the journal the probes write and the events the world
// records. The labels come in the world's object order, so the ElementsAre checks pin that order
// as well. A load is asked for from a probe's frame hook, a button or the test itself, and takes
// effect only once frames run; loadSceneNow is the direct way. A refused or failed load must leave
// scene 0 active and one scene_load_failed event behind.
std::vector<std::string> labelsOfProbes(World& world) {
  std::vector<std::string> out;
  for (const auto& o : world.objects()) {
    for (const auto& c : o->components()) {
      if (auto* p = dynamic_cast<TestProbe*>(c.get())) out.push_back(p->label);
    }
  }
  return out;
}

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content comes first, since the index is looked up in it. This direct load records a
    // scene_load event of its own, which later counts include.
    w.useContent("engine/frames");
    w->loadSceneNow(0);
  }
  TestWorld w;
};

TEST_F(SceneLoad, TakesEffectAfterTheOperationAndTheRestOfTheFrame) {
  w.probe("first").whenFrame = [](TestProbe& self) {
    // The hook runs on each frame of the probe; the guard makes it ask once, in frame 1.
    if (self.frameCount() != 1) return;
    self.Load("1");
    self.note("scene still " + self.activeSceneName());
  };
  // Frames count from 0, so these are frames 0 and 1, and the load asked for in frame 1 is done
  // when the call returns.
  w.frames(2);
  EXPECT_THAT(journal(), Contains("1 first Load 1 accepted"));
  EXPECT_THAT(journal(), Contains("1 first scene still 0"));
  // Objects later in the frame still run their steps in the old scene.
  EXPECT_THAT(journal(), Contains("1 last frame"));
  EXPECT_EQ(w->activeSceneIndex(), 1);
  EXPECT_EQ(w->activeSceneName(), "1");
  // The survivors of scene 0 stand before the objects of the new scene.
  EXPECT_THAT(labelsOfProbes(*w), ElementsAre("keeper", "keeperChild", "level", "exit"));

  const auto loads = w.events("scene_load");
  // Entry 0 is the load made by SetUp, entry 1 the one under test.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["frame"], 1);
  EXPECT_EQ(loads[1]["index"], 1);
  EXPECT_EQ(loads[1]["name"], "1");

  journal().clear();
  w.frames(1);
  // The new scene's objects are created before any step; the survivors are not created again.
  EXPECT_THAT(journal(), ElementsAre("2 level create", "2 exit create", "2 keeper frame",
                                     "2 keeperChild frame", "2 level frame", "2 exit frame"));
}

TEST_F(SceneLoad, ByNameFromAButtonActionAlsoWaitsForTheEndOfTheFrame) {
  // Frame 0 runs here, so the two frames below are 1 and 2 and the click falls in the last one.
  w.frames(1);
  TestProbe& first = w.probe("first");
  Button& button = w.object("First").addComponent<Button>();
  Action load;
  load.target = first.shared_from_this();
  load.operation = testClasses()->require("TestProbe").operation("Load");
  load.argument = "1";
  button.onClick.push_back(load);
  first.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() != 2) return;
    button.click();
    self.note("after click " + std::to_string(self.activeSceneIndex()));
  };
  // The load at the end of frame 2 destroys "First", so first and button must not be used after
  // this call.
  w.frames(2);
  EXPECT_THAT(journal(), Contains("2 first after click 0"));
  EXPECT_EQ(w->activeSceneIndex(), 1);
}

// One request that must be refused. "3" with byIndex asks for index 3; without it, for a scene
// named "3".
struct RefusedCase {
  std::string what;  // an index in decimal, or a name to ask for
  bool byIndex;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << (c.byIndex ? "index " : "name ") << '"' << c.what << '"';
}

class RefusedLoad : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLoad, IsReportedAndNothingLoads) {
  const RefusedCase c = GetParam();
  TestWorld w;
  w.useContent("engine/frames");
  w->loadSceneNow(0);
  const auto before = labelsOfProbes(*w);
  // Starts as true, so a hook that never ran fails the check below.
  bool accepted = true;
  w.probe("first").whenFrame = [&](TestProbe& self) {
    if (self.frameCount() != 0) return;
    accepted = c.byIndex ? self.loadScene(std::stoi(c.what)) : self.loadScene(c.what);
  };
  w.frames(2);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(w->activeSceneIndex(), 0);
  EXPECT_EQ(labelsOfProbes(*w), before);
  const auto failed = w.events("scene_load_failed");
  // Two frames ran but one failure is recorded: a refused request is not tried again.
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["frame"], 0);
  // The event holds the request as it was made: a number under "index" or a text under "name".
  EXPECT_EQ(failed[0][c.byIndex ? "index" : "name"],
            c.byIndex ? nlohmann::json(std::stoi(c.what)) : nlohmann::json(c.what));
  EXPECT_THAT(failed[0]["reason"].get<std::string>(), HasSubstr(c.what));
  const auto logs = w.events("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0]["message"].get<std::string>(), HasSubstr("scene load refused"));
  EXPECT_EQ(w.events("scene_load").size(), 1u) << "only the first load";
}

// The content has three scenes, 0 to 2, so 3 and -1 lie just outside on either side. "01" and " 1"
// would become 1 if a name were parsed as a number; as names they match no scene.
INSTANTIATE_TEST_SUITE_P(Unknown, RefusedLoad,
                         ::testing::Values(RefusedCase{"3", true}, RefusedCase{"-1", true},
                                           RefusedCase{"3", false}, RefusedCase{"01", false},
                                           RefusedCase{" 1", false}, RefusedCase{"menu", false},
                                           RefusedCase{"../frames/level", false},
                                           RefusedCase{"level.json", false}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(SceneLoad, SceneThatFailsToBuildIsReportedAndTheOldSceneStays) {
  w.probe("first").whenFrame = [](TestProbe& self) {
    // Index 2 is in range, so this load fails while building the scene, not in the lookup.
    if (self.frameCount() == 0) self.loadScene(2);
  };
  w.frames(2);
  EXPECT_EQ(w->activeSceneIndex(), 0);
  EXPECT_THAT(labelsOfProbes(*w), Contains("first"));
  const auto failed = w.events("scene_load_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["index"], 2);
  EXPECT_THAT(failed[0]["reason"].get<std::string>(), HasSubstr("Nowhere"));
  EXPECT_THAT(journal(), Contains("1 first frame"));
}

TEST_F(SceneLoad, ObjectsMarkedInCodeSurviveWithTheirTree) {
  w.frames(1);
  // Marking a child keeps its whole tree.
  w->dontDestroyOnLoad(w.object("Child"));
  // An object made in code, not by a scene, and marked on its own root.
  GameObject& made = w->createObject("Made");
  made.addComponent<TestProbe>().label = "made";
  w->dontDestroyOnLoad(made);
  // Asked for outside a frame, so the load waits for the end of the next one.
  w->loadScene(1);
  w.frames(1);
  EXPECT_THAT(labelsOfProbes(*w),
              ElementsAre("keeper", "keeperChild", "first", "child", "made", "level", "exit"));
  EXPECT_TRUE(w.object("First").survivesLoads());
  EXPECT_FALSE(w.object("Child").survivesLoads()) << "the mark is on the root";
  EXPECT_THAT(labelsOfProbes(*w), Not(Contains("last")));
}

TEST_F(SceneLoad, LoadingTheSameSceneAgainMakesFreshObjects) {
  w.frames(1);
  GameObject* oldFirst = &w.object("First");
  // A weak pointer sees the object die without keeping it alive; oldFirst itself dangles after the
  // load.
  std::weak_ptr<GameObject> weak = oldFirst->weak_from_this();
  w->loadScene("0");
  w.frames(1);
  EXPECT_TRUE(weak.expired());
  // The survivor of the first load is still one object; the scene's own copy comes again.
  EXPECT_THAT(labelsOfProbes(*w), ElementsAre("keeper", "keeperChild", "keeper", "keeperChild",
                                              "first", "child", "sleeper", "dreamer", "last"));
}

TEST(SceneLoadNow, UnknownIndexThrows) {
  TestWorld w;
  w.useContent("engine/frames");
  // 3 is out of range and 2 fails to build. The direct load throws for both, where the deferred
  // one records an event.
  EXPECT_THROW(w->loadSceneNow(3), LoadError);
  EXPECT_THROW(w->loadSceneNow(2), LoadError);
  // With no earlier scene to keep, -1 and an empty name mean that none is active.
  EXPECT_EQ(w->activeSceneIndex(), -1);
  EXPECT_EQ(w->activeSceneName(), "");
  EXPECT_EQ(w->sceneCount(), 3);
}

}  // namespace
}  // namespace rs::engine::testing
