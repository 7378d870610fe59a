#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/action.h"

namespace rs::engine {

// An on-screen text placed at its object in world units. Disabling the
// component hides it.
class Text final : public Component {
  RS_COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  float size = 0.5f;  // letter height in world units
  Color color;
  std::string align = "center";  // "left", "center", "right"
  bool bold = false;
  // Internal: set from the scene without tracing a change.
  std::string& initialText() { return text_; }

 private:
  std::string text_;
};

// A clickable control: its object's sprite and texts are its face.
class Button final : public Component {
  RS_COMPONENT(Button)
 public:
  bool interactable = true;
  Vec2 size{2.0f, 0.8f};  // clickable area in world units, centred on the object
  std::vector<Action> onClick;
  // A shut button whose object answers a refused click (onClickRefused) sets
  // this, so that a window lets a press land on it rather than on the field.
  bool answersRefusal = false;
  // Runs the click actions when the button can be used; each action is
  // guarded. A click refused only for being shut reaches the object's
  // components' onClickRefused, each guarded.
  bool click();

 private:
  void tellRefusal();
};

// A text field: typing changes its text, submitting calls its actions with it.
class InputField final : public Component {
  RS_COMPONENT(InputField)
 public:
  std::string text;
  std::string placeholder;
  Vec2 size{3.0f, 0.8f};
  float textSize = 0.45f;
  bool interactable = true;
  std::vector<Action> onSubmit;
  void type(const std::string& more);
  void backspace();
  void submit();
};

}  // namespace rs::engine
