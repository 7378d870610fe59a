// The order of hooks in a frame: every object is created before its first
// step of any kind, whenever and however it came into the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/content.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> entriesOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : journal()) {
    if (e.find(" " + label + " ") != std::string::npos) out.push_back(e);
  }
  return out;
}

ptrdiff_t position(const std::string& entry) {
  const auto& j = journal();
  const auto it = std::find(j.begin(), j.end(), entry);
  return it == j.end() ? -1 : it - j.begin();
}

TEST(FrameOrder, CreationRunsBeforeTheFirstFrameStep) {
  TestWorld w;
  w->createObject("A").addComponent<TestProbe>().label = "a";
  w.frames(2);
  EXPECT_THAT(journal(), ElementsAre("0 a create", "0 a frame", "1 a frame"));
}

TEST(FrameOrder, LoadedSceneCreatesEveryObjectBeforeAnyFrameStep) {
  TestWorld w;
  w.useContent("engine/frames");
  w->loadSceneNow(0);
  w.frames(1);
  // Creation follows the scene's order, parents before their children; the
  // switched-off tree is left out.
  EXPECT_THAT(journal(),
              ElementsAre("0 keeper create", "0 keeperChild create", "0 first create",
                          "0 child create", "0 last create", "0 keeper frame",
                          "0 keeperChild frame", "0 first frame", "0 child frame", "0 last frame"));
}

TEST(FrameOrder, ObjectInstantiatedInAFrameStepIsCreatedNextFrameBeforeItsFirstStep) {
  TestWorld w;
  auto content = openFixture("engine/frames");
  TestProbe& a = w->createObject("A").addComponent<TestProbe>();
  a.label = "a";
  a.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) self.instantiate(*content->loadTemplate("spawned"));
  };
  w.frames(2);
  EXPECT_THAT(journal(), ElementsAre("0 a create", "0 a frame", "1 spawned create", "1 part create",
                                     "1 a frame", "1 spawned frame", "1 part frame"));
  EXPECT_EQ(w.object("Spawned(Clone)").transform.children().size(), 1u);
  const auto made = w.events("instantiate");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]["frame"], 0);
  EXPECT_EQ(made[0]["object"], "Spawned(Clone)");
  EXPECT_EQ(made[0]["template"], "spawned");
}

TEST(FrameOrder, ObjectMadeDuringCreationIsCreatedInTheSameFrameBeforeAnyStep) {
  TestWorld w;
  TestProbe& a = w->createObject("A").addComponent<TestProbe>();
  a.label = "a";
  a.whenCreated = [](TestProbe& self) {
    self.createObject("B").addComponent<TestProbe>().label = "b";
  };
  w.frames(1);
  EXPECT_THAT(journal(), ElementsAre("0 a create", "0 b create", "0 a frame", "0 b frame"));
}

TEST(FrameOrder, InactiveObjectIsCreatedOnlyOnceActivated) {
  TestWorld w;
  w.useContent("engine/frames");
  w->loadSceneNow(0);
  w.probe("last").whenFrame = [&](TestProbe& self) {
    const int64_t f = self.frameCount();
    if (f == 3 || f == 7) w.object("Sleeper").setActive(true);
    if (f == 5) w.object("Sleeper").setActive(false);
  };
  w.frames(9);
  // Switched on during frame 3's steps: created in frame 4, before its steps;
  // switched off and on again it is not created a second time.
  EXPECT_THAT(entriesOf("sleeper"), ElementsAre("4 sleeper create", "4 sleeper frame",
                                                "5 sleeper frame", "8 sleeper frame"));
  EXPECT_THAT(entriesOf("dreamer"), ElementsAre("4 dreamer create", "4 dreamer frame",
                                                "5 dreamer frame", "8 dreamer frame"));
  EXPECT_LT(position("4 dreamer create"), position("4 first frame"));
  const auto active = w.events("active");
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[0]["object"], "Sleeper");
  EXPECT_EQ(active[0]["active"], true);
  EXPECT_EQ(active[0]["frame"], 3);
  EXPECT_EQ(active[1]["active"], false);
}

TEST(FrameOrder, ObjectMovedOutOfAnInactiveTreeIsCreatedNextFrame) {
  TestWorld w;
  GameObject& off = w->createObject("Off");
  off.setActive(false);
  GameObject& moved = w->createObject("Moved");
  moved.addComponent<TestProbe>().label = "moved";
  moved.transform.setParent(&off.transform);
  TestProbe& mover = w->createObject("Mover").addComponent<TestProbe>();
  mover.label = "mover";
  mover.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 2) moved.transform.setParent(nullptr);
  };
  w.frames(4);
  EXPECT_THAT(entriesOf("moved"), ElementsAre("3 moved create", "3 moved frame"));
}

TEST(FrameOrder, ComponentAddedToALiveObjectIsCreatedBeforeItsFirstStep) {
  TestWorld w;
  TestProbe& a = w->createObject("A").addComponent<TestProbe>();
  a.label = "a";
  a.whenFrame = [](TestProbe& self) {
    if (self.frameCount() == 1) self.gameObject().addComponent<TestProbe>().label = "late";
  };
  w.frames(3);
  EXPECT_THAT(entriesOf("late"), ElementsAre("2 late create", "2 late frame"));
  EXPECT_LT(position("2 late create"), position("2 a frame"));
}

// A frame step given by a base class, and a gui hook alone: the frame calls
// each hook a class has, from wherever the class has it.
class StepsFromItsBase : public Component {
 public:
  void onFrame() override { journal().push_back(std::to_string(frameCount()) + " base frame"); }
};
class Stepped final : public StepsFromItsBase {
  RS_COMPONENT(Stepped)
};
class GuiOnly final : public Component {
  RS_COMPONENT(GuiOnly)
 public:
  void onGui(Gui& /*gui*/) override {
    journal().push_back(std::to_string(frameCount()) + " only gui");
  }
};
class NoHooks final : public Component {
  RS_COMPONENT(NoHooks)
};

TEST(FrameOrder, EachHookRunsFromWhereverTheClassHasIt) {
  EXPECT_EQ(Stepped().ownHooks(), kOwnFrameStep);
  EXPECT_EQ(GuiOnly().ownHooks(), kOwnGui);
  EXPECT_EQ(NoHooks().ownHooks(), 0);
  EXPECT_EQ(TestProbe().ownHooks(), kOwnFrameStep);
  TestWorld w;
  GameObject& o = w->createObject("O");
  o.addComponent<Stepped>();
  o.addComponent<NoHooks>();
  o.addComponent<GuiOnly>();
  w.frames(2);
  EXPECT_THAT(journal(), ElementsAre("0 base frame", "0 only gui", "1 base frame", "1 only gui"));
}

// The frame keeps its own lists of what has a frame step or a gui hook: they
// must give the order a walk of the whole scene gives, however the scene
// changed since the last frame.
TEST(FrameOrder, StepsKeepTheSceneOrderThroughAdditionsAndRemovals) {
  TestWorld w;
  GameObject& a = w->createObject("A");
  GameObject& b = w->createObject("B");
  TestProbe& first = a.addComponent<TestProbe>();
  first.label = "a";
  b.addComponent<TestProbe>().label = "b";
  TestProbe* doomed = nullptr;
  first.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 1) {
      // Joins its object's list, ahead of B's, not the end of the frame's.
      doomed = &self.gameObject().addComponent<TestProbe>();
      doomed->label = "late";
    }
    if (self.frameCount() == 3) self.destroy(*doomed);
  };
  w.frames(5);
  std::vector<std::string> order;
  for (const auto& e : journal()) {
    if (e.find(" frame") != std::string::npos) order.push_back(e);
  }
  EXPECT_THAT(order, ElementsAre("0 a frame", "0 b frame", "1 a frame", "1 b frame", "2 a frame",
                                 "2 late frame", "2 b frame", "3 a frame", "3 b frame", "4 a frame",
                                 "4 b frame"));
}

// Says when it is freed.
class NotesItsEnd final : public Component {
  RS_COMPONENT(NotesItsEnd)
 public:
  ~NotesItsEnd() override { journal().push_back("freed"); }
  void onFrame() override { journal().push_back(std::to_string(frameCount()) + " steps"); }
};

// The kept lists hold no component the scene has let go of.
TEST(FrameOrder, ARemovedComponentIsFreedInTheFrameOfItsRemoval) {
  TestWorld w;
  GameObject& o = w->createObject("O");
  o.addComponent<NotesItsEnd>();
  TestProbe& p = o.addComponent<TestProbe>();
  p.label = "p";
  p.whenFrame = [](TestProbe& self) {
    if (self.frameCount() == 1) self.destroy(*self.gameObject().getComponent<NotesItsEnd>());
  };
  w.frames(2);
  EXPECT_THAT(journal(),
              ElementsAre("0 p create", "0 steps", "0 p frame", "1 steps", "1 p frame", "freed"));
}

// Switches its target on from the gui layer.
class SwitchesOn final : public Component {
  RS_COMPONENT(SwitchesOn)
 public:
  GameObject* target = nullptr;
  void onGui(Gui& /*gui*/) override {
    journal().push_back(std::to_string(frameCount()) + " switches on");
    target->setActive(true);
  }
};

TEST(FrameOrder, GuiTakesTheObjectsActiveWhenItBegins) {
  TestWorld w;
  GameObject& first = w->createObject("First");
  GameObject& later = w->createObject("Later");
  later.addComponent<GuiOnly>();
  first.addComponent<SwitchesOn>().target = &later;
  TestProbe& off = first.addComponent<TestProbe>();
  off.label = "off";
  off.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 1) later.setActive(false);
  };
  w.frames(3);
  std::vector<std::string> gui;
  for (const auto& e : journal()) {
    if (e.find(" frame") == std::string::npos && e.find(" create") == std::string::npos) {
      gui.push_back(e);
    }
  }
  // Switched off by frame 1's step and on again by its gui, ahead of it:
  // it sits frame 1 out.
  EXPECT_THAT(gui, ElementsAre("0 switches on", "0 only gui", "1 switches on", "2 switches on",
                               "2 only gui"));
}

}  // namespace
}  // namespace rs::engine::testing
