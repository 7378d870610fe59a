/*
 * Records what probe components do as text lines in one shared journal, and builds worlds in which
 * tests run frames and look up objects. Each probe hook writes its entry first and then runs the
 * callback a test may have set. Fixture content is opened with a registry holding the engine's
 * classes plus the test ones, so scenes can name both. Constructing a TestWorld empties the
 * journal, so a test makes its world before it records anything it wants to keep.
 */
#include "tests/engine/engine_test_support.h"

#include "engine/physics/colliders.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/content.h"

namespace rs::engine::testing {

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

void note(int64_t frame, const std::string& label, const std::string& what) {
  // Tests compare whole entries, so the spacing matters: frame 4, label "sleeper" and "create"
  // give "4 sleeper create".
  journal().push_back(std::to_string(frame) + " " + label + " " + what);
}

void TestProbe::note(const std::string& what) const {
  // The qualifier is needed because the member note hides the free function of the same name.
  testing::note(frameCount(), label, what);
}

void TestProbe::onCreate() {
  note("create");
  // An empty std::function throws when called, hence the test. Whatever the callback journals
  // lands after this hook's own entry.
  if (whenCreated) whenCreated(*this);
}

void TestProbe::onFrame() {
  note("frame");
  if (whenFrame) whenFrame(*this);
}

void TestProbe::onContactStart(GameObject& other) {
  note("start " + other.name);
  if (whenContactStart) whenContactStart(*this, other);
}

void TestProbe::onContactStay(GameObject& other) {
  note("stay " + other.name);
  if (whenContactStay) whenContactStay(*this, other);
}

void TestProbe::Ping() {
  note("Ping");
}
void TestProbe::Echo(const std::string& text) {
  note("Echo " + text);
}
void TestProbe::Load(const std::string& scene) {
  const bool accepted = loadScene(scene);
  // Written after the call, since the entry reports its result.
  note(std::string("Load ") + scene + (accepted ? " accepted" : " refused"));
}

std::shared_ptr<const Registry> testClasses() {
  // Built once for the test program; never changed after.
  static const std::shared_ptr<const Registry> classes = [] {
    std::shared_ptr<Registry> r = Registry::withEngineClasses();
    registerClass<TestProbe>(*r, [](auto& b) {
      b.field("label", &TestProbe::label)
          .operation("Ping", &TestProbe::Ping)
          .operation("Echo", &TestProbe::Echo)
          .operation("Load", &TestProbe::Load);
    });
    registerClass<TestFields>(*r, [](auto& b) {
      b.field("count", &TestFields::count)
          .field("speed", &TestFields::speed)
          .field("flag", &TestFields::flag)
          .field("caption", &TestFields::caption)
          .field("point", &TestFields::point)
          .field("place", &TestFields::place)
          .field("tint", &TestFields::tint)
          .field("spawn", &TestFields::spawn)
          .field("clip", &TestFields::clip)
          .field("target", &TestFields::target)
          .field("probe", &TestFields::probe)
          .field("items", &TestFields::items)
          .field("onUse", &TestFields::onUse);
    });
    return std::shared_ptr<const Registry>(std::move(r));
  }();
  return classes;
}

std::shared_ptr<Content> openFixture(const std::string& relative) {
  return Content::open(fixture(relative), testClasses());
}

std::filesystem::path fixture(const std::string& relative) {
  // An absolute path passed here would replace the fixtures folder instead of extending it.
  return std::filesystem::path(RS_FIXTURES_DIR) / relative;
}

TestWorld::TestWorld() : world(WorldOptions{.logToStderr = false, .simulatedRealTime = true}) {
  journal().clear();
  log.listenTo(world.trace());
}

void TestWorld::useContent(const std::string& fixtureFolder) {
  world.setScenes(openFixture(fixtureFolder));
}

void TestWorld::frames(int32_t count, int64_t ticks) {
  // Five ticks are 1/60 s, so passing 6 gives frames of 0.02 s. A count of zero or less runs none.
  for (int32_t i = 0; i < count; ++i) world.frame(ticks);
}

TestProbe& TestWorld::probe(const std::string& label) {
  // The first match wins, so probes need distinct labels; unset ones all read "probe". The walk
  // below covers probes this search does not return.
  for (auto* p : world.findObjectsOfType<TestProbe>()) {
    if (p->label == label) return *p;
  }
  for (const auto& o : world.objects()) {
    for (const auto& c : o->components()) {
      if (auto* p = dynamic_cast<TestProbe*>(c.get()); p && p->label == label) return *p;
    }
  }
  throw LookupError("no probe \"" + label + "\"");
}

GameObject& TestWorld::object(const std::string& name) {
  for (const auto& o : world.objects()) {
    if (o->name == name) return *o;
  }
  // Throwing lets callers use the returned reference without a null check.
  throw LookupError("no object \"" + name + "\"");
}

::testing::AssertionResult containsAll(const std::string& text,
                                       const std::vector<std::string>& pieces) {
  // Order and overlap of the pieces don't matter, and an empty list succeeds. Only the first
  // missing piece is reported.
  for (const auto& p : pieces) {
    if (text.find(p) == std::string::npos) {
      return ::testing::AssertionFailure() << "\"" << text << "\" lacks \"" << p << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rs::engine::testing
