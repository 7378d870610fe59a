#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/control_state.h"
#include "render/view.h"
#include "render/world_painter.h"

namespace rs::render {

// The part of the field's picture that stands still, drawn once into a
// texture and copied under what moves each frame: a level whose ring turns
// then pays for the ring and its counters, not for the whole field, which
// on the software renderer is most of a frame's cost.
//
// An item goes into the texture when it has drawn the same way for a while
// and nothing drawn before it that moves could lie under it: the texture is
// drawn first, so what it holds must not need to cover a moving item. The
// picture is then the one the items make drawn in their own order.
class StillLayer {
 public:
  StillLayer() = default;
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  struct Split {
    std::vector<WorldItem> still;   // in the texture, in drawing order
    std::vector<WorldItem> moving;  // drawn over it, in drawing order
    bool redraw = false;            // the texture must be drawn anew with `still`
  };
  // This frame's items (worldItems), split; a frame with a new split, a
  // new view or a new output size redraws the texture.
  Split split(const std::vector<WorldItem>& items, const View& view, const ControlState& controls,
              int32_t outputWidth, int32_t outputHeight);
  // Whether the renderer can draw into a texture at all; without, everything
  // is drawn each frame.
  static bool usable(SDL_Renderer* renderer);
  // The texture for an output of this size, in the window's own pixel
  // format so that what is drawn into it matches what is drawn on screen;
  // null when it cannot be made. Made only once something stands still, so a
  // new scene's first frames (a start's first picture among them) neither
  // fill nor copy a texture that would hold the background alone. `made`
  // says it is new: whatever the split said, it must be drawn.
  SDL_Texture* texture(SDL_Renderer* renderer, int32_t width, int32_t height, bool& made);
  bool holdsTexture() const { return texture_ != nullptr; }
  // After a frame that could not use the texture: the next one starts over.
  void forget();

  // Frames an item must keep its look before the texture takes it.
  static constexpr int32_t kStillFrames = 20;

 private:
  struct Seen {
    uint64_t look = 0;
    int32_t frames = 0;  // how many frames in a row it has had this look
  };
  std::unordered_map<const void*, Seen> seen_;
  uint64_t drawnKey_ = 0;
  bool drawn_ = false;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// Where an item may put pixels, on the safe side: its shape's circle when it
// is turned, a line's whole band across the field for a text.
engine::PixelRect itemReach(const WorldItem& item, const View& view);

}  // namespace rs::render
