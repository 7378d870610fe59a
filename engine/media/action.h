#pragma once

#include <memory>
#include <string>

namespace rs::engine {

class Component;
struct OperationBinding;

// A component operation bound by a scene to a button click or an animation
// event: no argument, or one text argument.
struct Action {
  std::weak_ptr<Component> target;
  const OperationBinding* operation = nullptr;
  std::string argument;
  // A text operation bound without an argument receives the text of the
  // field that submits it.
  bool passesText = false;

  // Calls the operation; a target that is gone is skipped. Errors propagate.
  void invoke() const;
  std::string describe() const;
};

}  // namespace rs::engine
