/*
 * Checks that a Registry takes a class name only once and shares its classes with no other
 * Registry; Probe exists only for these tests, so withEngineClasses() does not bring it in.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/registry.h"

namespace rs::engine {
namespace {

class Probe final : public Component {
  RS_COMPONENT(Probe)
};

TEST(Registry, AClassRegisteredTwiceIsALoadErrorAndKeepsTheFirst) {
  Registry registry;
  // Only this registration has an operation, so finding Ping at the end shows that the first entry
  // survived the rejected one.
  registerClass<Probe>(registry, [](auto& c) { c.operation("Ping", &Probe::onCreate); });
  try {
    registerClass<Probe>(registry, [](auto&) {});
    FAIL() << "a second Probe was accepted";
  } catch (const LoadError& e) {
    EXPECT_STREQ(e.what(), "component class \"Probe\" is registered twice");
  }
  ASSERT_NE(registry.find("Probe"), nullptr);
  EXPECT_NE(registry.find("Probe")->operation("Ping"), nullptr);
}

TEST(Registry, EachRegistryIsItsOwn) {
  auto first = Registry::withEngineClasses();
  auto second = Registry::withEngineClasses();
  registerClass<Probe>(*first, [](auto&) {});
  EXPECT_NE(first->find("Probe"), nullptr);
  EXPECT_EQ(second->find("Probe"), nullptr);
  EXPECT_NE(second->find("Rigidbody2D"), nullptr);
}

}  // namespace
}  // namespace rs::engine
