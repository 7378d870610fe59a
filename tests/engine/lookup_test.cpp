// Finding a component by its class gives dynamic_cast's answer, however the
// class is declared.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rs::engine::testing
