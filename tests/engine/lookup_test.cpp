// Finding a component by its class gives dynamic_cast's answer, however the
// class is declared.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/cached_component.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

class Declared final : public Component {
  RS_COMPONENT(Declared)
};
class OpenBase : public Component {
  RS_COMPONENT(OpenBase)
};
// Final, but it keeps its base's declaration.
class Undeclared final : public OpenBase {};
class Other final : public Component {
  RS_COMPONENT(Other)
};

TEST(Lookup, AComponentIsFoundByItsOwnClassAndItsBasesOnly) {
  TestWorld w;
  GameObject& a = w->createObject("A");
  Other& other = a.addComponent<Other>();
  Undeclared& undeclared = a.addComponent<Undeclared>();
  GameObject& b = w->createObject("B");
  Declared& declared = b.addComponent<Declared>();
  w.frames(1);
  EXPECT_EQ(a.getComponent<Other>(), &other);
  EXPECT_EQ(a.getComponent<Declared>(), nullptr);
  EXPECT_EQ(a.getComponent<Undeclared>(), &undeclared);
  EXPECT_EQ(a.getComponent<OpenBase>(), &undeclared);
  EXPECT_EQ(b.getComponent<Other>(), nullptr);
  EXPECT_EQ(b.getComponentShared<Declared>().get(), &declared);
  EXPECT_EQ(&w->findObjectOfType<Declared>(), &declared);
  EXPECT_EQ(w->findObjectsOfType<Component>().size(), 3u);
  w->destroy(declared);
  EXPECT_EQ(b.getComponent<Declared>(), nullptr) << "a destroyed component is not found";
}

// A kept answer follows the object's components as they come and go, so that
// a hook asking every frame sees what getComponent would say.
TEST(Lookup, AKeptAnswerFollowsTheComponentsAsTheyComeAndGo) {
  TestWorld w;
  GameObject& a = w->createObject("A");
  a.addComponent<Other>();
  CachedComponent<OpenBase> kept;
  w.frames(1);
  EXPECT_EQ(kept.of(a), nullptr);
  Undeclared& first = a.addComponent<Undeclared>();
  EXPECT_EQ(kept.of(a), &first) << "a component added after the first answer";
  w.frames(1);
  OpenBase& second = a.addComponent<OpenBase>();
  EXPECT_EQ(kept.of(a), &first);
  w->destroy(first);
  EXPECT_EQ(kept.of(a), a.getComponent<OpenBase>()) << "destroyed, not yet removed";
  w.frames(1);
  EXPECT_EQ(kept.of(a), &second);
  GameObject& b = w->createObject("B");
  EXPECT_EQ(kept.of(b), nullptr) << "asked about another object";
}

// A lookup's kept answer is what the walk over the scene finds, however the
// scene changes under it: objects made, switched, moved between trees and
// destroyed, components added and destroyed, at once or after a delay, and
// the removals of the frames between.
TEST(Lookup, AKeptLookupAnswersAsTheWalkOverTheSceneWould) {
  TestWorld w;
  std::mt19937 random(5);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  auto addSome = [&](GameObject& o) {
    switch (pick(3)) {
      case 0:
        o.addComponent<Declared>();
        break;
      case 1:
        o.addComponent<Undeclared>();
        break;
      default:
        o.addComponent<Other>();
    }
  };
  for (int i = 0; i < 6; ++i) addSome(w->createObject("O" + std::to_string(i)));
  w.frames(1);
  for (int step = 0; step < 3000; ++step) {
    const auto objects = w->objects();
    ASSERT_FALSE(objects.empty());
    GameObject& o = *objects[pick(objects.size())];
    GameObject& other = *objects[pick(objects.size())];
    switch (pick(8)) {
      case 0:
        addSome(w->createObject("N" + std::to_string(step)));
        break;
      case 1:
        addSome(o);
        break;
      case 2:
        o.setActive(!o.activeSelf());
        break;
      case 3: {
        // Under another tree, never under itself.
        bool below = false;
        for (const Transform* t = &other.transform; t; t = t->parent()) below |= t == &o.transform;
        if (!below) o.transform.setParent(pick(4) == 0 ? nullptr : &other.transform, true);
        break;
      }
      case 4:
      case 5:
        for (const auto& c : o.components()) {
          if (c->isDestroyed() || pick(2) == 0) continue;
          w->destroy(*c, pick(2) == 0 ? 0.0f : 0.05f);
          break;
        }
        break;
      case 6:
        if (objects.size() > 3) w->destroy(o);
        break;
      default:
        w.frames(1);
    }
    ASSERT_EQ(w->tryFindObjectOfType<Declared>(), w->walkForObjectOfType<Declared>()) << step;
    ASSERT_EQ(w->tryFindObjectOfType<OpenBase>(), w->walkForObjectOfType<OpenBase>()) << step;
    ASSERT_EQ(w->tryFindObjectOfType<Other>(), w->walkForObjectOfType<Other>()) << step;
  }
}

}  // namespace
}  // namespace rs::engine::testing
