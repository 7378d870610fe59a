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

}  // namespace

int Mesh::add(Vec2 p, SDL_Color c) {
  vertices_.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
  return static_cast<int>(vertices_.size()) - 1;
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
  const int first = static_cast<int>(vertices_.size());
  const int middle = add(centre, color);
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
  for (size_t i = 0; i < n; ++i) {
    const int a = first + 1 + static_cast<int>(2 * i);
    const int b = first + 1 + static_cast<int>(2 * ((i + 1) % n));
    indices_.insert(indices_.end(), {middle, a, b});
    quad(a, a + 1, b + 1, b);
  }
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
    for (int k = 0; k < 3; ++k) quad(a + k, b + k, b + k + 1, a + k + 1);
  }
}

}  // namespace rs::render
