#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "engine/media/text.h"
#include "game/vocabulary/text_format.h"

namespace rs::game {

// A number a controller shows every frame ("Score = 1234"): formatted only
// when its shown digits change, or when something else has written the text
// since, so the text ends as if it were written anew each frame. Formatting a
// float is dear, and most frames show the digits of the frame before.
class NumberText {
 public:
  NumberText(const char* prefix, int decimals)
      : prefix_(prefix), decimals_(decimals), scale_(std::pow(10.0, decimals)) {}

  void show(engine::Text& text, float value) {
    // What formatFixed prints depends on this alone (NaN never equals itself).
    double scaled = std::round(static_cast<double>(value) * scale_);
    if (scaled == 0.0) scaled = 0.0;
    if (scaled_ == scaled && text.text() == shown_) return;
    // Written into the room the last text had: no allocation a frame.
    shown_.assign(prefix_);
    shown_ += formatFixed(value, decimals_);
    scaled_ = scaled;
    text.setText(shown_);
  }

 private:
  const char* prefix_;
  int decimals_;
  double scale_;
  std::optional<double> scaled_;
  std::string shown_;
};

}  // namespace rs::game
