#pragma once

#include <SDL2/SDL.h>

#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace rs::render {

// Triangles for SDL_RenderGeometry, in output pixels. Every fill has a
// feathered rim one pixel wide (opaque half a pixel inside the edge,
// transparent half a pixel outside), which is what makes the edges smooth on
// any renderer, the software one included.
class Mesh {
 public:
  // A closed outline that every point of which is visible from `centre`
  // (circles, boxes, rounded boxes, stars, crosses, clipped pattern pieces).
  void fillOutline(std::span<const engine::Vec2> outline, engine::Vec2 centre, SDL_Color color);
  // A band between two paths sampled at the same steps (a ring, an arc of
  // one). Closed bands join their last step to the first; open ones get
  // feathered ends.
  void fillBand(std::span<const engine::Vec2> outer, std::span<const engine::Vec2> inner,
                bool closed, SDL_Color color);

  // Triangles in the order drawn, in runs of one blend mode: the opaque
  // insides of fills are written without blending, which the software
  // renderer does far faster, and the soft rims blended.
  struct Run {
    SDL_BlendMode mode;
    size_t firstIndex;
    size_t indexCount;
  };
  std::vector<Run> runs() const;
  // Whether solid insides get runs of their own (worth it in software only:
  // elsewhere every run is one more draw call).
  void setSolidInsides(bool on) { solidInsides_ = on; }

  bool empty() const { return indices_.empty(); }
  void clear() {
    vertices_.clear();
    indices_.clear();
    starts_.clear();
  }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  int add(engine::Vec2 p, SDL_Color c);
  void quad(int a, int b, int c, int d);
  // The triangles added next are drawn with this mode.
  void use(SDL_BlendMode mode);
  SDL_BlendMode insideMode(SDL_Color c) const {
    return c.a == 255 && solidInsides_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  }

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::pair<SDL_BlendMode, size_t>> starts_;  // a run's mode and first index
  bool solidInsides_ = true;
};

}  // namespace rs::render
