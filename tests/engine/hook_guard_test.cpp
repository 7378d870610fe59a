// The hook guard: a lookup that finds nothing ends the hook it happened in,
// and nothing else. The frame runs on, the error is traced and printed.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/media/text.h"
#include "engine/physics/colliders.h"
#include "engine/scene/registry.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// One row of the table below. The name becomes part of the generated test's name, so it must be
// unique and hold only characters that gtest accepts there.
struct FailedLookup {
  std::string name;
  // Runs in a frame step of the probe on "Seeker"; is expected to throw.
  std::function<void(TestProbe&, const Ref<GameObject>& removed)> lookup;
  // Looked for as a substring in both the traced error event and the text on stderr, so it need
  // not be the whole message.
  std::string message;  // part of the reported error
};

// gtest finds this by argument-dependent lookup and uses it to show the parameter; without it a
// failing row would be printed as raw bytes.
void PrintTo(const FailedLookup& c, std::ostream* os) {
  *os << c.name;
}

class HookGuard : public ::testing::TestWithParam<FailedLookup> {};

// The probe notes "before", runs the failing lookup, then would note "after". Which notes reach
// the journal shows where the hook ended, and the probes labelled "sibling" and "later" show that
// the frame went on.
TEST_P(HookGuard, FailedLookupEndsOnlyThatHook) {
  const FailedLookup c = GetParam();
  TestWorld w;
  GameObject& seeker = w->createObject("Seeker");
  TestProbe& first = seeker.addComponent<TestProbe>();
  first.label = "seeker";
  // A second component on the same object, and a later object: both still run.
  seeker.addComponent<TestProbe>().label = "sibling";
  w->createObject("Later").addComponent<TestProbe>().label = "later";
  GameObject& gone = w->createObject("Gone");
  // Taken while the object is still alive, so that the reference starts out valid and goes missing
  // only through the destroy that follows.
  Ref<GameObject> goneRef(gone.shared_from_this());
  w->destroy(gone);
  // Lets the removal take effect, which the assertion below confirms. It also uses up frame 0, so
  // the frames with the failing hook are 1 and 2.
  w.frames(1);
  ASSERT_FALSE(goneRef);

  // Set only after frame 0 has run, so that frame adds no error and the first one reported carries
  // frame number 1.
  first.whenFrame = [&](TestProbe& self) {
    self.note("before");
    c.lookup(self, goneRef);
    self.note("after");
  };
  ::testing::internal::CaptureStderr();
  w.frames(2);
  const std::string err = ::testing::internal::GetCapturedStderr();

  // The exception leaves the hook at the lookup, so the note after it is not reached in either
  // frame.
  EXPECT_THAT(journal(), Not(Contains(HasSubstr("seeker after"))));
  EXPECT_THAT(journal(), Contains("1 seeker before"));
  EXPECT_THAT(journal(), Contains("2 seeker before")) << "the same hook runs again next frame";
  // Frame 1 is one in which the seeker threw: its sibling on the same object and the probe on
  // another object must both have had their frame step in it.
  EXPECT_THAT(journal(), Contains("1 sibling frame"));
  EXPECT_THAT(journal(), Contains("1 later frame"));

  const auto errors = w.events("error");
  // Two frames with one failed hook each give two events. This is an ASSERT because the lines
  // below index into the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["frame"], 1);
  EXPECT_EQ(errors[0]["object"], "Seeker");
  EXPECT_EQ(errors[0]["component"], "TestProbe");
  EXPECT_EQ(errors[0]["hook"], "frame step");
  EXPECT_THAT(errors[0]["message"].get<std::string>(), HasSubstr(c.message));
  EXPECT_THAT(err, HasSubstr("TestProbe.frame step on \"Seeker\""));
  EXPECT_THAT(err, HasSubstr(c.message));
  // The world's own counter must agree with the number of traced events.
  EXPECT_EQ(w->hookErrorCount(), 2);
}

// Each row fails through a different kind of lookup, and the same test body holds for them all:
// the guard must not depend on which lookup threw.
INSTANTIATE_TEST_SUITE_P(
    Lookups, HookGuard,
    ::testing::Values(
        FailedLookup{"SingleInstanceOfAMissingType",
                     [](TestProbe& p, const Ref<GameObject>&) { p.findObjectOfType<Button>(); },
                     "no Button in the scene"},
        FailedLookup{"ReferenceToARemovedObject",
                     [](TestProbe&, const Ref<GameObject>& removed) { removed->name = "x"; },
                     "missing reference"},
        FailedLookup{"IndexPastTheEnd",
                     [](TestProbe&, const Ref<GameObject>&) {
                       // Two elements make 1 the last valid index, so asking for 2 is the nearest
                       // miss past the end.
                       std::vector<Ref<GameObject>> specs(2);
                       at(specs, 2);
                     },
                     "index 2 out of range (size 2)"},
        FailedLookup{"TagNobodyHas",
                     [](TestProbe& p, const Ref<GameObject>&) { p.findWithTag("kontrol"); },
                     "no object tagged \"kontrol\""},
        FailedLookup{"ComponentTheObjectLacks",
                     [](TestProbe& p, const Ref<GameObject>&) {
                       // The seeker carries only probes and was given no parent, so the search
                       // upwards ends without a Rigidbody2D.
                       p.gameObject().requireComponentInParent<Rigidbody2D>();
                     },
                     "no Rigidbody2D on \"Seeker\" or its ancestors"}),
    [](const auto& param) { return param.param.name; });

// Both circles sit at the same default place with radius 0.5, so they overlap from the start.
// Frames are 5 ticks and physics steps 6, so frame 0 has no step and the contact starts in frame
// 1.
TEST(HookGuardElsewhere, GuardsCreationContactsAndClickActions) {
  TestWorld w;
  GameObject& a = w->createObject("A");
  a.addComponent<CircleCollider2D>().radius = 0.5f;
  a.addComponent<Rigidbody2D>();
  TestProbe& pa = a.addComponent<TestProbe>();
  pa.label = "a";
  // Nothing in this scene has a Text, so the lookup throws. The journal still shows "0 a create",
  // because the probe makes its entry before this callback fails.
  pa.whenCreated = [](TestProbe& self) { self.findObjectOfType<Text>(); };
  pa.whenContactStart = [](TestProbe& self, GameObject&) { self.findWithTag("engel"); };
  GameObject& b = w->createObject("B");
  b.addComponent<CircleCollider2D>().radius = 0.5f;
  TestProbe& pb = b.addComponent<TestProbe>();
  pb.label = "b";
  ::testing::internal::CaptureStderr();
  w.frames(2);
  ::testing::internal::GetCapturedStderr();
  // B's handlers run although A's threw in the same dispatch.
  EXPECT_THAT(journal(), ElementsAre("0 a create", "0 b create", "0 a frame", "0 b frame",
                                     "1 a start B", "1 b start A", "1 a frame", "1 b frame"));
  const auto errors = w.events("error");
  // One error from A's creation in frame 0 and one from its contact in frame 1. B's hooks must add
  // none.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["hook"], "creation");
  EXPECT_EQ(errors[1]["hook"], "contact start");
}

TEST(HookGuardElsewhere, ClickActionErrorEndsOnlyThatAction) {
  TestWorld w;
  GameObject& o = w->createObject("Go");
  Button& button = o.addComponent<Button>();
  TestProbe& bad = o.addComponent<TestProbe>();
  bad.label = "bad";
  TestProbe& good = o.addComponent<TestProbe>();
  good.label = "good";
  w.frames(1);
  // The first action fails the way game code does: with an unguarded lookup.
  const OperationBinding failing{"Fail", false, [](Component& c, const std::string&) {
                                   static_cast<TestProbe&>(c).findWithTag("x");
                                 }};
  Action first;
  first.target = bad.shared_from_this();
  first.operation = &failing;
  Action second;
  second.target = good.shared_from_this();
  second.operation = testClasses()->require("TestProbe").operation("Ping");
  // The failing action comes first on purpose: if its error ended the whole click, the second
  // would leave no entry.
  button.onClick = {first, second};
  ::testing::internal::CaptureStderr();
  // The click still counts as accepted although one of its actions threw.
  EXPECT_TRUE(button.click());
  ::testing::internal::GetCapturedStderr();
  // One frame has been run before the click, so the entry carries frame number 1.
  EXPECT_THAT(journal(), Contains("1 good Ping"));
  const auto errors = w.events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["hook"], "click");
  EXPECT_EQ(errors[0]["object"], "Go");
}

}  // namespace
}  // namespace rs::engine::testing
