#pragma once

#include <string>
#include <vector>

namespace rs::render {

// A full-screen panel over the game, such as an interstitial or a rewarded
// video. The window draws the title, the countdown and, when allowed, a close
// control; while one is active the game below gets no input.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  virtual bool active() const = 0;
  virtual std::string title() const = 0;
  // Shown rounded up to whole seconds; 0 or less shows no countdown.
  virtual float secondsLeft() const = 0;
  // Whether the close control is shown and answers.
  virtual bool closable() const = 0;
  // The player closed the panel (its close control, or Escape).
  virtual void close() = 0;
};

enum class BannerPosition { Top, Bottom };

// A strip across the top or the bottom of the field; a tap on it goes to the
// banner, not to the game.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual bool visible() const = 0;
  virtual BannerPosition position() const = 0;
  virtual std::string text() const = 0;
  virtual void click() {}
};

// What the window draws over the game. Later overlays lie on top of earlier ones.
struct ScreenLayers {
  std::vector<OverlayView*> overlays;
  std::vector<BannerView*> banners;

  // The topmost active overlay, or nullptr.
  OverlayView* topOverlay() const {
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
      if (*it && (*it)->active()) return *it;
    }
    return nullptr;
  }
};

}  // namespace rs::render
