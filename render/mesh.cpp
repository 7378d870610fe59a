#include "render/mesh.h"

#include <algorithm>
#include <cmath>

namespace rs::render {

namespace {

using engine::Vec2;

constexpr float kFeather = 0.5f;  // half the width of the soft rim, in pixels

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

Vec2 normalized(Vec2 v) {
  const float l = v.length();
  return l > 1e-6f ? Vec2{v.x / l, v.y / l} : Vec2{0.0f, 0.0f};
}

SDL_Color transparent(SDL_Color c) {
  return {c.r, c.g, c.b, 0};
}

SDL_Color scaledAlpha(SDL_Color c, float k) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(static_cast<float>(c.a) * k))};
}

// Drops points that repeat their predecessor, which would give no edge normal.
std::vector<Vec2> cleaned(std::span<const Vec2> outline) {
  std::vector<Vec2> out;
  out.reserve(outline.size());
  for (Vec2 p : outline) {
    if (!out.empty() && (p - out.back()).length() < 1e-3f) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).length() < 1e-3f) out.pop_back();
  return out;
}

// Every turn of the outline goes the same way.
bool isConvex(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  float sign = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float turn = cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]);
    if (std::fabs(turn) < 1e-6f) continue;
    if (sign == 0.0f) {
      sign = turn;
    } else if ((turn > 0.0f) != (sign > 0.0f)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int Mesh::add(Vec2 p, SDL_Color c) {
  vertices_.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::use(SDL_BlendMode mode) {
  if (!starts_.empty() && starts_.back().first == mode) return;
  if (!starts_.empty() && starts_.back().second == indices_.size()) {
    starts_.back().first = mode;  // the last run is still empty
    return;
  }
  starts_.emplace_back(mode, indices_.size());
}

std::vector<Mesh::Run> Mesh::runs() const {
  std::vector<Run> out;
  for (size_t i = 0; i < starts_.size(); ++i) {
    const size_t end = i + 1 < starts_.size() ? starts_[i + 1].second : indices_.size();
    if (end > starts_[i].second) {
      out.push_back({starts_[i].first, starts_[i].second, end - starts_[i].second});
    }
  }
  return out;
}

void Mesh::quad(int a, int b, int c, int d) {
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void Mesh::fillOutline(std::span<const Vec2> outline, Vec2 centre, SDL_Color color) {
  const std::vector<Vec2> pts = cleaned(outline);
  const size_t n = pts.size();
  if (n < 3 || color.a == 0) return;
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) area += cross(pts[i], pts[(i + 1) % n]);
  if (std::fabs(area) < 1e-4f) return;
  // Outward normals point right of the edges of a clockwise outline (in
  // screen coordinates, y down) and left of a counter-clockwise one.
  const float side = area > 0.0f ? 1.0f : -1.0f;
  auto outward = [&](Vec2 from, Vec2 to) {
    const Vec2 e = normalized(to - from);
    return Vec2{e.y * side, -e.x * side};
  };
  // A convex outline is cut into slices across it, from its top down: each
  // triangle's box then holds little but the triangle, and the software
  // renderer fills (and blends) whole boxes. A fan from the centre would give
  // a box the size of a quarter of the shape to every thin triangle.
  // (Short outlines keep the fan: their few slices would sit next to each
  // other in the list, see below.)
  const bool convex = n >= 7 && isConvex(pts);
  const int first = static_cast<int>(vertices_.size());
  const int middle = convex ? -1 : add(centre, color);
  const int rim = first + (convex ? 0 : 1);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n];
    const Vec2 here = pts[i];
    const Vec2 next = pts[(i + 1) % n];
    const Vec2 n0 = outward(prev, here);
    const Vec2 n1 = outward(here, next);
    // The mitre keeps the rim one pixel wide at corners; sharp tips are capped.
    const float k = std::max(1.0f + dot(n0, n1), 0.15f);
    const Vec2 m = (n0 + n1) * (kFeather / k);
    add(here - m, color);
    add(here + m, transparent(color));
  }
  auto inner = [&](size_t i) { return rim + static_cast<int>(2 * (i % n)); };
  use(insideMode(color));
  if (convex) {
    size_t top = 0;
    for (size_t i = 1; i < n; ++i) {
      if (pts[i].y < pts[top].y) top = i;
    }
    // Down both sides at once: top, one step on, one step back, and so on.
    size_t ahead = 1;
    size_t behind = n - 1;
    int a = inner(top);
    int b = inner(top + ahead++);
    bool forward = false;
    std::vector<int> slices;
    while (ahead <= behind) {
      const int c = inner(top + (forward ? ahead++ : behind--));
      slices.insert(slices.end(), {a, b, c});
      a = b;
      b = c;
      forward = !forward;
    }
    // Every other slice, then the rest: SDL turns two triangles in a row that
    // make an upright rectangle into a rectangle fill, which rounds its edges
    // otherwise than triangles do and leaves a row of pixels out.
    for (size_t pass = 0; pass < 2; ++pass) {
      for (size_t t = pass; 3 * t < slices.size(); t += 2) {
        indices_.insert(indices_.end(), slices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                        slices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
      }
    }
  }
  if (!convex) {
    for (size_t i = 0; i < n; ++i)
      indices_.insert(indices_.end(), {middle, inner(i), inner(i + 1)});
  }
  use(SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < n; ++i) quad(inner(i), inner(i) + 1, inner(i + 1) + 1, inner(i + 1));
}

void Mesh::fillBand(std::span<const Vec2> outer, std::span<const Vec2> inner, bool closed,
                    SDL_Color color) {
  const size_t n = std::min(outer.size(), inner.size());
  if (n < 2 || color.a == 0) return;
  // Four points a step, across the band: transparent and opaque at the outer
  // edge, opaque and transparent at the inner one.
  struct Step {
    Vec2 p[4];
    SDL_Color c[4];
  };
  std::vector<Step> steps(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 across = outer[i] - inner[i];
    const float width = across.length();
    const Vec2 d = normalized(across);
    Step& s = steps[i];
    if (width >= 2.0f * kFeather) {
      s.p[0] = outer[i] + d * kFeather;
      s.p[1] = outer[i] - d * kFeather;
      s.p[2] = inner[i] + d * kFeather;
      s.p[3] = inner[i] - d * kFeather;
      s.c[0] = transparent(color);
      s.c[1] = color;
      s.c[2] = color;
      s.c[3] = transparent(color);
    } else {
      // Thinner than a pixel: a one-pixel soft line as strong as it is wide.
      const Vec2 mid = (outer[i] + inner[i]) * 0.5f;
      const SDL_Color faint = scaledAlpha(color, width / (2.0f * kFeather));
      s.p[0] = mid + d * kFeather * 2.0f;
      s.p[1] = mid;
      s.p[2] = mid;
      s.p[3] = mid - d * kFeather * 2.0f;
      s.c[0] = transparent(color);
      s.c[1] = faint;
      s.c[2] = faint;
      s.c[3] = transparent(color);
    }
  }
  if (!closed) {
    // Pull the opaque ends in by half a pixel and add transparent end steps
    // half a pixel beyond them.
    auto cap = [&](size_t at, size_t towards) {
      const Vec2 inward =
          normalized((outer[towards] + inner[towards]) * 0.5f - (outer[at] + inner[at]) * 0.5f);
      Step end = steps[at];
      for (int k = 0; k < 4; ++k) {
        steps[at].p[k] = steps[at].p[k] + inward * kFeather;
        end.p[k] = end.p[k] - inward * kFeather;
        end.c[k] = transparent(color);
      }
      return end;
    };
    const Step front = cap(0, 1);
    const Step back = cap(n - 1, n - 2);
    steps.insert(steps.begin(), front);
    steps.push_back(back);
  }
  const int first = static_cast<int>(vertices_.size());
  for (const Step& s : steps) {
    for (int k = 0; k < 4; ++k) add(s.p[k], s.c[k]);
  }
  const size_t count = steps.size();
  const size_t spans = closed ? count : count - 1;
  for (size_t i = 0; i < spans; ++i) {
    const int a = first + static_cast<int>(4 * i);
    const int b = first + static_cast<int>(4 * ((i + 1) % count));
    // The middle of the band is solid between two steps that are solid there
    // (not at a feathered end, not thinner than a pixel).
    const Step& from = steps[i];
    const Step& to = steps[(i + 1) % count];
    const bool solid =
        from.c[1].a == 255 && from.c[2].a == 255 && to.c[1].a == 255 && to.c[2].a == 255;
    use(solid && solidInsides_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    quad(a + 1, b + 1, b + 2, a + 2);
    use(SDL_BLENDMODE_BLEND);
    quad(a, b, b + 1, a + 1);
    quad(a + 2, b + 2, b + 3, a + 3);
  }
}

}  // namespace rs::render
