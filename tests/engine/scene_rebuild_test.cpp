// A scene or template built again replays the recipe of its first build: the
// tree must be the one a build from the JSON gives, object for object and
// field for field.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_overlay.h"
#include "game/generation/generator.h"
#include "tests/engine/engine_test_support.h"
#include "tests/kit/classes.h"

namespace rs::engine {
namespace {

namespace fs = std::filesystem;
using Tree = std::vector<std::shared_ptr<GameObject>>;

fs::path shipped() {
  return fs::path(RS_SOURCE_DIR) / "content";
}

void writeExactTo(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a ", static_cast<double>(v));
  out += buf;
}

// Every object in build order: its names, switches and place, its children,
// and each component with every field the registry can write out.
std::string dump(const Tree& tree, const Registry& classes) {
  std::map<const GameObject*, size_t> index;
  for (size_t i = 0; i < tree.size(); ++i) index[tree[i].get()] = i;
  const ObjectNamer name = [&](const GameObject* o) {
    auto it = index.find(o);
    return it == index.end() ? "outside:" + o->path() : "#" + std::to_string(it->second);
  };
  std::string out;
  for (size_t i = 0; i < tree.size(); ++i) {
    const GameObject& o = *tree[i];
    out += "#" + std::to_string(i) + " \"" + o.name + "\" tag=" + o.tag +
           (o.activeSelf() ? " active" : " inactive") + (o.survivesLoads() ? " persistent" : "");
    out += " parent=" + (o.transform.parent() ? name(&o.transform.parent()->gameObject()) : "-");
    out += " at ";
    for (float v : {o.transform.localPosition.x, o.transform.localPosition.y,
                    o.transform.localPosition.z, o.transform.localRotation,
                    o.transform.localScale.x, o.transform.localScale.y, o.transform.localScale.z}) {
      writeExactTo(out, v);
    }
    out += "children=";
    for (const Transform* c : o.transform.children()) out += name(&c->gameObject()) + ",";
    out += "\n";
    for (const auto& c : o.components()) {
      out += "  " + std::string(c->className()) + (c->isEnabled() ? "" : " disabled") + "\n";
      const ClassInfo* info = classes.find(c->className());
      if (!info) continue;
      for (const FieldBinding& f : info->fields) {
        if (f.show) out += "    " + f.name + " = " + f.show(*c, name) + "\n";
      }
    }
  }
  return out;
}

// Empty when the dumps agree; else the first line where they part.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  size_t line = 1;
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    if (expected[at] == '\n') ++line;
    ++at;
  }
  auto lineAround = [&](const std::string& s) {
    const size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  return "line " + std::to_string(line) + ": \"" + lineAround(expected) + "\" against \"" +
         lineAround(actual) + "\"";
}

TEST(SceneRebuild, EveryShippedSceneBuiltAgainIsTheSameTree) {
  const auto classes = test::gameClasses();
  auto content = Content::open(shipped(), classes);
  ASSERT_GT(content->sceneCount(), 1);
  for (int32_t i = 0; i < content->sceneCount(); ++i) {
    SCOPED_TRACE("scene " + std::to_string(i));
    // A content that has seen nothing yet builds from the JSON.
    const std::string fromJson = dump(Content::open(shipped(), classes)->buildScene(i), *classes);
    // The second build is the one recorded, the third its replay.
    const std::string first = dump(content->buildScene(i), *classes);
    const std::string again = dump(content->buildScene(i), *classes);
    const std::string replayed = dump(content->buildScene(i), *classes);
    ASSERT_EQ(firstDifference(fromJson, first), "");
    ASSERT_EQ(firstDifference(fromJson, again), "");
    ASSERT_EQ(firstDifference(fromJson, replayed), "");
    // Each object a fresh one: nothing of one build is shared with the next.
    const Tree a = content->buildScene(i);
    const Tree b = content->buildScene(i);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
      ASSERT_NE(a[k], b[k]);
      ASSERT_EQ(a[k]->components().size(), b[k]->components().size());
      for (size_t c = 0; c < a[k]->components().size(); ++c) {
        ASSERT_NE(a[k]->components()[c], b[k]->components()[c]);
      }
    }
  }
}

TEST(SceneRebuild, EveryShippedTemplateBuiltAgainIsTheSameTree) {
  const auto classes = test::gameClasses();
  auto content = Content::open(shipped(), classes);
  int32_t seen = 0;
  for (const auto& entry : fs::directory_iterator(shipped() / "templates")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE("template " + name);
    TemplateRef t = content->loadTemplate(name);
    const std::string recorded = dump(t->build(), *classes);
    const std::string replayed = dump(t->build(), *classes);
    ASSERT_EQ(firstDifference(recorded, replayed), "");
    ASSERT_EQ(firstDifference(recorded, dump(t->build(), *classes)), "");
    ++seen;
  }
  ASSERT_GT(seen, 0);
}

GameObject& named(const Tree& tree, const std::string& name) {
  for (const auto& o : tree) {
    if (o->name == name) return *o;
  }
  throw LookupError("no object \"" + name + "\"");
}

// While a template is first read, a field naming the template itself holds a
// stand-in; every build after that must hold the template, as a build from
// the JSON does, and each tree's references must point into that tree.
TEST(SceneRebuild, ATemplateOfItsOwnKindHoldsItselfInEveryBuild) {
  auto content = Content::open(testing::fixture("engine/rebuild"), testing::testClasses());
  std::vector<Tree> builds;
  for (int32_t i = 0; i < 3; ++i) builds.push_back(content->buildScene(0));
  const TemplateRef seed = content->loadTemplate("seed");
  for (const Tree& tree : builds) {
    for (const char* name : {"A", "B", "Holder"}) {
      SCOPED_TRACE(name);
      const auto& f = named(tree, name).requireComponent<testing::TestFields>();
      EXPECT_EQ(f.spawn.get(), seed.get());
    }
    EXPECT_EQ(named(tree, "B").requireComponent<testing::TestFields>().count, 2);
    const auto& holder = named(tree, "Holder").requireComponent<testing::TestFields>();
    EXPECT_EQ(holder.target.get(), &named(tree, "B"));
    ASSERT_EQ(holder.items.size(), 2u);
    EXPECT_EQ(holder.items[0].get(), &named(tree, "A").transform.children().at(0)->gameObject());
    EXPECT_EQ(holder.items[1].get(), &named(tree, "Holder"));
    ASSERT_EQ(holder.onUse.size(), 1u);
    EXPECT_EQ(holder.onUse[0].target.lock().get(),
              named(tree, "Holder").getComponent<testing::TestProbe>());
  }
  for (int32_t i = 0; i < 3; ++i) {
    const Tree copy = seed->build();
    EXPECT_EQ(copy.front()->requireComponent<testing::TestFields>().spawn.get(), seed.get());
    EXPECT_EQ(copy.front()->requireComponent<testing::TestFields>().target.get(), copy.at(1).get());
  }
  EXPECT_EQ(firstDifference(dump(builds[0], *testing::testClasses()),
                            dump(builds[2], *testing::testClasses())),
            "");
}

// A scene with a fault is never kept as a recipe: every build of it reads it
// again and fails with the same message, and the good scene beside it is the
// tree its JSON gives, every kind of field included.
TEST(SceneRebuild, AFaultySceneFailsTheSameWayEveryTime) {
  auto content = testing::openFixture("engine/loader");
  const auto classes = testing::testClasses();
  const std::string good = dump(testing::openFixture("engine/loader")->buildScene(0), *classes);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(firstDifference(good, dump(content->buildScene(0), *classes)), "");
  }
  for (int32_t scene = 1; scene < content->sceneCount(); ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    auto message = [&] {
      try {
        content->buildScene(scene);
      } catch (const LoadError& e) {
        return std::string(e.what());
      }
      return std::string("(built)");
    };
    const std::string first = message();
    EXPECT_EQ(first, message());
    EXPECT_EQ(first, message());
  }
}

// A level made while the game runs is JSON held by the overlay, which can
// change between loads: it is built from that JSON every time, over the
// folder's templates, which do replay.
TEST(SceneRebuild, AGeneratedLevelBuiltAgainIsTheSameTree) {
  const auto classes = test::gameClasses();
  for (const uint64_t seed : {7u, 1234u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const game::generation::LevelLabel label{"7", game::generation::LevelMode::endless};
    const auto level = game::generation::generateLevel(seed, 3, label);
    auto overlay = std::make_shared<SceneOverlay>(Content::open(shipped(), classes), level.scene);
    const int32_t index = overlay->extraIndex();
    const std::string first = dump(overlay->buildScene(index), *classes);
    ASSERT_EQ(firstDifference(first, dump(overlay->buildScene(index), *classes)), "");
    ASSERT_EQ(firstDifference(first, dump(overlay->buildScene(index), *classes)), "");

    // Another level in its place is built from its own JSON, not the first's.
    const auto other = game::generation::generateLevel(seed + 1, 3, label);
    overlay->replaceExtra(other.scene);
    auto fresh = std::make_shared<SceneOverlay>(Content::open(shipped(), classes), other.scene);
    ASSERT_EQ(firstDifference(dump(fresh->buildScene(index), *classes),
                              dump(overlay->buildScene(index), *classes)),
              "");
  }
}

}  // namespace
}  // namespace rs::engine
