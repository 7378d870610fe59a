// Whether an object is active in its hierarchy is remembered between
// questions: every switch and every change of parent must still be seen by
// the objects under it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

// The answer worked out afresh from the object and all its ancestors.
bool activeUpTheChain(const GameObject& o) {
  for (const Transform* t = &o.transform; t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

TEST(Hierarchy, ActiveInHierarchyFollowsEverySwitchAndMove) {
  TestWorld w;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 9; ++i) objects.push_back(&w->createObject("O" + std::to_string(i)));
  std::mt19937 random(16);
  const auto pick = [&] { return objects[random() % objects.size()]; };
  for (int step = 0; step < 4000; ++step) {
    GameObject* o = pick();
    switch (random() % 4) {
      case 0:
        o->setActive(!o->activeSelf());
        break;
      case 1:
        o->transform.setParent(nullptr, random() % 2 == 0);
        break;
      default:  // refused when it would make a loop
        o->transform.setParent(&pick()->transform, random() % 2 == 0);
        break;
    }
    // Some asked, some not: answers kept over some changes and not others.
    for (const GameObject* each : objects) {
      if (random() % 3 == 0) continue;
      ASSERT_EQ(each->activeInHierarchy(), activeUpTheChain(*each))
          << each->path() << " after step " << step;
    }
  }
}

}  // namespace
}  // namespace rs::engine::testing
