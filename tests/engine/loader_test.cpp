// The scene loader: a good scene fills in every kind of field; every bad one
// is a LoadError that names the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "engine/scene/content.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

std::shared_ptr<Content> loaderContent() {
  return openFixture("engine/loader");
}

// Returns the first object of that name, so a name used twice in a scene gives the earlier one. It
// throws when there is none, which fails the test with the name in the message. The reference is
// good only while the list, which owns the objects, is alive.
GameObject& named(const std::vector<std::shared_ptr<GameObject>>& objects, const std::string& n) {
  for (const auto& o : objects) {
    if (o->name == n) return *o;
  }
  throw LookupError("no object \"" + n + "\"");
}

TEST(Loader, GoodSceneFillsInEveryKindOfField) {
  auto content = loaderContent();
  // Built without a world: the fields can be checked as loaded, before any hook has had a chance
  // to change them.
  const auto objects = content->buildScene(0);
  GameObject& holder = named(objects, "Holder");
  EXPECT_EQ(holder.tag, "kontrol");
  EXPECT_EQ(holder.transform.localPosition, (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(holder.transform.localRotation, 90.0f);
  EXPECT_EQ(holder.transform.localScale, (Vec3{2.0f, 2.0f, 2.0f}));

  const TestFields& f = holder.requireComponent<TestFields>();
  EXPECT_EQ(f.count, 3);
  EXPECT_EQ(f.speed, 2.5f);
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.caption, "Hi");
  EXPECT_EQ(f.point, (Vec2{1.0f, 2.0f}));
  EXPECT_EQ(f.place, (Vec3{1.0f, 2.0f, 3.0f}));
  // The alpha is an eight-bit 128 scaled to the range 0 to 1, about 0.502, so it must be computed
  // the same way here to compare equal.
  EXPECT_EQ(f.tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  ASSERT_TRUE(f.spawn);
  EXPECT_EQ(f.spawn->name(), "ok");
  EXPECT_EQ(f.clip.name, "beep");
  // Only the end is compared, since the front of the path depends on where the fixtures lie.
  EXPECT_THAT(f.clip.path, EndsWith("sounds/beep.wav"));
  // Compared by address: the reference must lead to the very object built in this pass, not to an
  // equal one.
  EXPECT_EQ(f.target.get(), &named(objects, "Inner"));
  // The target of the reference above is switched off, which must not keep it from being found.
  EXPECT_FALSE(named(objects, "Inner").activeSelf());
  EXPECT_EQ(f.probe->label, "other");
  ASSERT_EQ(f.items.size(), 2u);
  EXPECT_EQ(f.items[1].get(), &named(objects, "Other"));

  // An action bound by the scene calls the operation on its target.
  World world(WorldOptions{.logToStderr = false});
  // The journal outlives a single world, so entries from before are dropped before this one
  // starts.
  journal().clear();
  // A second, separate build goes to the world. The objects checked above and below are not in it,
  // so running a frame leaves them as they were loaded.
  world.adopt(content->buildScene(0));
  // A single frame of 5 ticks. The frame count then stands at 1, which is the number in front of
  // the entry expected below.
  world.frame(5);
  world.findByName("Holder")->requireComponent<TestFields>().onUse.at(0).invoke();
  // The last entry is the one the call has just made: "other" is the label of the probe the action
  // targets, and "used" is the argument stored in the scene.
  EXPECT_EQ(journal().back(), "1 other Echo used");

  // A template's object: renamed, fields set over its own, its "." reference
  // bound to its own root, and marked to survive loads.
  GameObject& copy = named(objects, "FromTemplate");
  EXPECT_EQ(copy.requireComponent<TestProbe>().label, "renamed");
  EXPECT_EQ(copy.requireComponent<TestFields>().target.get(), &copy);
  // A reference to an object inside the template must be bound within the copy as well.
  EXPECT_EQ(copy.requireComponent<TestFields>().items.at(0)->name, "Part");
  EXPECT_TRUE(copy.survivesLoads());
}

TEST(Loader, TemplateCopiesAreIndependent) {
  auto content = loaderContent();
  TemplateRef t = content->loadTemplate("ok");
  const auto one = t->build();
  const auto two = t->build();
  // The root and its part. Stopping here if that is wrong protects the indexing below.
  ASSERT_EQ(one.size(), 2u);
  EXPECT_NE(one[0].get(), two[0].get());
  // The second copy's reference to itself must lead to its own root. Comparing it with the second
  // root catches a binding left over from the first build.
  EXPECT_EQ(two[0]->requireComponent<TestFields>().target.get(), two[0].get());
  EXPECT_EQ(content->loadTemplate("ok"), t) << "read once";
}

// One broken fixture. The file name has no extension and also serves as the test's name, so it
// must be unique and made of letters, digits and underscores.
struct BadScene {
  std::string file;                 // under scenes/
  std::vector<std::string> pieces;  // what the message names
};

void PrintTo(const BadScene& c, std::ostream* os) {
  *os << c.file;
}

class LoaderError : public ::testing::TestWithParam<BadScene> {};

// Finds the scene's place in the build list, builds it alone and checks the message piece by
// piece, so that the wording between the pieces may change.
TEST_P(LoaderError, NamesTheFileTheObjectAndTheField) {
  const BadScene c = GetParam();
  auto content = loaderContent();
  // Scenes are built by index while the table names files. An index left at -1 means that the
  // fixture is missing from the build list, and the assertion after the loop says so instead of
  // passing a bad index on.
  int32_t index = -1;
  for (int32_t i = 0; i < content->sceneCount(); ++i) {
    if (content->sceneFile(i).filename() == c.file + ".json") index = i;
  }
  ASSERT_GE(index, 0) << c.file << " is not in the build list";
  try {
    content->buildScene(index);
    FAIL() << c.file << " loaded";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_THAT(message, HasSubstr("scenes/" + c.file + ".json: "));
    EXPECT_TRUE(containsAll(message, c.pieces));
  }
  // The call takes no scene index, so its error need not be about this row; only its type is
  // checked.
  EXPECT_THROW(content->validate(), LoadError);
}

// Objects are named by their path from the root, as in "Holder/Copy", and list entries count from
// zero, so "components[1]" is the second. An error inside a template is wrapped: first the object
// and field that asked for it, then the template's file with its own object and field. Where a key
// does not belong to the object, the message gives the key itself.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderError,
    ::testing::Values(
        BadScene{"malformed", {"malformed JSON", "line 2, column 21"}},
        BadScene{"unknown_class",
                 {"object \"Holder\"", "field \"components[1]\"",
                  "unknown component class \"NoSuchThing\""}},
        BadScene{"unknown_field",
                 {"object \"Holder\"", "field \"bogus\"", "TestFields has no field \"bogus\""}},
        BadScene{
            "wrong_type",
            {"object \"Holder\"", "field \"count\"", "expected a whole number, got \"three\""}},
        BadScene{"wrong_type_in_list",
                 {"object \"Holder\"", "field \"items[1]\"", "expected a reference"}},
        BadScene{"collider_field", {"object \"Holder\"", "field \"radius\"", "expected a number"}},
        BadScene{"dangling_reference",
                 {"object \"Holder\"", "field \"target\"", "no object at \"Other/Nowhere\""}},
        BadScene{"reference_without_component",
                 {"object \"Holder\"", "field \"probe\"", "\"Other\" has no TestProbe"}},
        BadScene{"unknown_template",
                 {"object \"Holder\"", "field \"spawn\"", "no template \"missing\""}},
        BadScene{"unknown_template_object",
                 {"object \"Holder/Copy\"", "field \"template\"", "no template \"missing\""}},
        BadScene{"template_escape",
                 {"object \"Holder\"", "field \"spawn\"",
                  "template name \"../loader/templates/ok\" is not a plain name"}},
        BadScene{"template_escape_object",
                 {"object \"Holder/Copy\"", "field \"template\"",
                  "template name \"../templates/ok\" is not a plain name"}},
        BadScene{"error_in_template",
                 {"object \"Holder/Copy\"", "field \"template\"",
                  "templates/broken_inner.json: object \"Inner/Deep\": field \"speed\": expected a "
                  "number, got true"}},
        BadScene{"missing_sound",
                 {"object \"Holder\"", "field \"clip\"", "sound \"nosuch\": no file"}},
        BadScene{
            "unknown_operation",
            {"object \"Holder\"", "field \"onUse[0]\"", "TestProbe has no operation \"Nope\""}},
        BadScene{"operation_argument",
                 {"object \"Holder\"", "field \"onUse[0]\"", "TestProbe.Ping takes no argument"}},
        BadScene{"set_without_component",
                 {"object \"Copy\"", "field \"set.Text\"", "the object has no Text"}},
        BadScene{"unknown_object_key", {"object \"Holder\"", "unknown object key \"colour\""}},
        BadScene{"persistent_child",
                 {"object \"Holder/Keeper\"", "field \"persistent\"",
                  "only a root object can survive scene loads"}},
        // A fault in a second child is not blamed on the first.
        BadScene{"second_child", {"object \"Holder/(unnamed)\"", "unknown object key \"nmae\""}}),
    [](const auto& param) { return param.param.file; });

// Writes one faulty build.json after another into a scratch folder and opens it. The faults lie in
// the list itself, so no scene files are put beside it.
TEST(Loader, BuildListErrorsNameTheBuildFile) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "rs_build_list";
  std::filesystem::create_directories(dir);
  const struct {
    std::string text;
    std::string piece;
  } cases[] = {
      {R"({"scenes": ["../elsewhere.json"]})", "leaves the content folder"},
      {R"({"scenes": ["/etc/passwd"]})", "leaves the content folder"},
      {R"({"scenes": []})", "the build list is empty"},
      {R"({"scenes": [3]})", "scene entries are file names"},
      {R"({"levels": []})", "expected {\"scenes\""},
      {R"({"scenes": ["a.json"], "extra": 1})", "unknown key \"extra\""},
      {R"({"scenes": [)", "malformed JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the folder is opened. Opening it for writing also clears what the case before left
    // there.
    std::ofstream(dir / "build.json") << c.text;
    try {
      Content::open(dir, testClasses());
      // Records the failure without leaving the test, unlike FAIL, so the remaining cases are
      // still tried.
      ADD_FAILURE() << "opened";
    } catch (const LoadError& e) {
      EXPECT_TRUE(containsAll(e.what(), {"build.json", c.piece}));
    }
  }
  // The folder stays but its build file goes: a missing list must raise the same type of error as
  // a faulty one.
  std::filesystem::remove(dir / "build.json");
  EXPECT_THROW(Content::open(dir, testClasses()), LoadError);
}

}  // namespace
}  // namespace rs::engine::testing
