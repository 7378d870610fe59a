#pragma once

#include <string>
#include <vector>

namespace rs::engine {

// Rectangle in window pixels from the top-left corner.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// The immediate-mode layer: components call label and button from onGui every
// frame; the window draws what was asked and reports which button was pressed.
class Gui {
 public:
  struct Item {
    enum class Kind { Label, Button } kind;
    PixelRect rect;
    std::string text;
    bool enabled = true;
  };

  // Whether new controls react; a disabled button draws greyed and never fires.
  bool enabled = true;

  void label(PixelRect rect, const std::string& text);
  // True in the frame the player pressed this button.
  bool button(PixelRect rect, const std::string& text);

  // Frame bookkeeping for the engine and the window.
  void beginFrame();
  const std::vector<Item>& items() const { return items_; }
  // A press to deliver this frame: by caption (input scripts) or by point.
  void pressCaption(const std::string& caption) { pressedCaption_ = caption; }
  void pressAt(float x, float y);
  void clearPresses() {
    pressedCaption_.clear();
    pointPressed_ = false;
  }
  int screenWidth = 1080;
  int screenHeight = 1920;

 private:
  std::vector<Item> items_;
  std::string pressedCaption_;
  bool pointPressed_ = false;
  float px_ = 0.0f;
  float py_ = 0.0f;
};

}  // namespace rs::engine
