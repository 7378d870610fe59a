/*
 * Calls the component operation an Action is bound to and names it for messages; the target is
 * held weakly, so each method locks it first.
 */
#include "engine/media/action.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace rs::engine {

void Action::invoke() const {
  auto t = target.lock();
  if (!t || !operation || t->isDestroyed()) return;
  operation->call(*t, argument);
}

std::string Action::describe() const {
  auto t = target.lock();
  std::string s = t ? std::string(t->className()) : std::string("?");
  s += ".";
  s += operation ? operation->name : std::string("?");
  return s;
}

}  // namespace rs::engine
