// The animator runs its clips on the game clock, exact to the tick like the
// routines: an event at 1 s fires in the 60th frame step, not the 61st.
#include <gtest/gtest.h>

#include "engine/media/animator.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "engine/scene/registry.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::ElementsAre;

Action echo(TestProbe& target, const std::string& text) {
  Action a;
  a.target = target.shared_from_this();
  a.operation = testClasses()->require("TestProbe").operation("Echo");
  a.argument = text;
  return a;
}

class AnimatorClock : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = w->createObject("Panel");
    animator = &o.addComponent<Animator>();
    probe = &o.addComponent<TestProbe>();
    probe->label = "panel";
    AnimationClip clip;
    clip.trigger = "show";
    clip.tracks.push_back({"position", 0.0f, 0.5f, {-2.0f, 0.0f}, {2.0f, 1.0f}, "linear"});
    for (float t : {0.5f, 1.0f, 1.5f, 4.0f, 10.0f}) {
      clip.events.push_back({t, echo(*probe, std::to_string(static_cast<int>(t * 10)))});
    }
    animator->clips.push_back(clip);
    animator->clips.push_back({"hide", {}, {{0.0f, echo(*probe, "hidden")}}});
  }
  std::vector<std::string> echoes() {
    std::vector<std::string> out;
    for (const auto& e : journal()) {
      if (e.find(" Echo ") != std::string::npos) out.push_back(e);
    }
    return out;
  }
  TestWorld w;
  Animator* animator = nullptr;
  TestProbe* probe = nullptr;
};

TEST_F(AnimatorClock, EventsFireInTheFrameTheirTimeIsReached) {
  animator->setTrigger("show");
  // The trigger's own frame is the clip's first 1/60 s: time t is reached in
  // frame step 60 t, which is frame 60 t - 1.
  w.frames(601);
  EXPECT_THAT(echoes(), ElementsAre("29 panel Echo 5", "59 panel Echo 10", "89 panel Echo 15",
                                    "239 panel Echo 40", "599 panel Echo 100"));
  const auto triggers = w.events("trigger");
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]["object"], "Panel");
  EXPECT_EQ(triggers[0]["trigger"], "show");
  EXPECT_EQ(animator->playing(), "show");
}

TEST_F(AnimatorClock, TrackMovesTheObjectAndEndsExactlyOnItsLastValue) {
  animator->setTrigger("show");
  EXPECT_EQ(animator->gameObject().transform.localPosition, (Vec3{-2.0f, 0.0f, 0.0f}));
  w.frames(15);  // 0.25 s: half way
  EXPECT_FLOAT_EQ(animator->gameObject().transform.localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(animator->gameObject().transform.localPosition.y, 0.5f);
  w.frames(40);
  EXPECT_EQ(animator->gameObject().transform.localPosition, (Vec3{2.0f, 1.0f, 0.0f}));
}

TEST_F(AnimatorClock, NewTriggerReplacesThePlayingClipAndUnknownOnesAreOnlyTraced) {
  animator->setTrigger("show");
  w.frames(40);
  animator->setTrigger("nothing");
  animator->setTrigger("hide");
  w.frames(100);
  EXPECT_THAT(echoes(), ElementsAre("29 panel Echo 5", "40 panel Echo hidden"));
  EXPECT_EQ(w.events("trigger").size(), 3u);
}

// A fade colours the sprites and texts the object holds in that frame: one
// added while it plays joins it, and one removed is left alone (a kept list
// of colours that outlived it would write into freed memory).
TEST(AnimatorFade, ColoursWhatTheObjectHoldsAsItChanges) {
  TestWorld w;
  GameObject& o = w->createObject("Panel");
  auto& animator = o.addComponent<Animator>();
  auto& sprite = o.addComponent<SpriteRenderer>();
  auto& image = o.addComponent<Image>();
  AnimationClip clip;
  clip.trigger = "fade";
  clip.tracks.push_back({"alpha", 0.0f, 1.0f, {0.0f}, {1.0f}, "linear"});
  animator.clips.push_back(clip);
  animator.setTrigger("fade");
  w.frames(15);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
  EXPECT_FLOAT_EQ(image.color.a, 0.25f);
  auto& text = o.addComponent<Text>();
  w->destroy(sprite);
  w.frames(15);
  EXPECT_FLOAT_EQ(text.color.a, 0.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);
  w.frames(60);
  EXPECT_FLOAT_EQ(text.color.a, 1.0f);
}

}  // namespace
}  // namespace rs::engine::testing
