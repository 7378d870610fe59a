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
    const std::string first = dump(content->buildScene(i), *classes);
    const std::string again = dump(content->buildScene(i), *classes);
    ASSERT_EQ(firstDifference(fromJson, first), "");
    ASSERT_EQ(firstDifference(fromJson, again), "");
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
