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
      : decimals_(decimals),
        scale_(std::pow(10.0, decimals)),
        shown_(prefix),
        prefixLength_(shown_.size()) {}

  void show(engine::Text& text, float value) {
    const double rounded = roundedFixed(value, scale_);
    if (rounded_ == rounded && text.text() == shown_) return;
    // Only the digits are written again, into the room the last ones had:
    // no allocation a frame.
    shown_.resize(prefixLength_);
    appendFixed(shown_, rounded, decimals_, scale_);
    rounded_ = rounded;
    text.setText(shown_);
  }

 private:
  int decimals_;
  double scale_;
  std::string shown_;  // the prefix, then the digits last shown
  size_t prefixLength_;
  std::optional<double> rounded_;
};

}  // namespace rs::game
