/*
 * Builds the outlines of shapes and the pieces of the patterns laid over them, as lists of points
 * around the origin. The outline functions give closed polygons whose last point joins the first
 * without being repeated. patternPieces places bars, dots and strips across a shape and cuts them
 * to it with clipConvex, so that shape must be convex; star and cross symbols are placed whole.
 * ringPatternPieces works from radii and angles instead and clips nothing.
 */
#include "render/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rs::render {

namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The shoelace sum: positive for counter-clockwise points with y up, negative for clockwise ones,
// and 0 for an empty outline.
float signedArea(const Outline& o) {
  float a = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) a += cross(o[i], o[(i + 1) % o.size()]);
  return a * 0.5f;
}

// A rectangle of the given size centred on `centre`, turned by `deg`.
Outline rotatedRect(Vec2 centre, Vec2 size, float deg) {
  const Vec2 h = size * 0.5f;
  Outline o;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    o.push_back(centre + engine::rotateDeg(corner, deg));
  }
  return o;
}

Outline translated(Outline o, Vec2 by) {
  for (Vec2& p : o) p = p + by;
  return o;
}

// Drops what misses the shape or only grazes it, so no piece without a visible area is passed on.
void addClipped(std::vector<Outline>& out, const Outline& piece, const Outline& shape) {
  Outline c = clipConvex(piece, shape);
  if (c.size() >= 3 && std::fabs(signedArea(c)) > 1e-7f) out.push_back(std::move(c));
}

// Parallel bars across the shape, turned by `deg`, `width` wide every `pitch`.
void bars(std::vector<Outline>& out, Vec2 size, const Outline& shape, float deg, float width,
          float pitch) {
  // Bars twice the longer side in length still span the shape when turned. With size 1 by 1 and
  // pitch 0.34, count is 4, so nine bars are tried; those at -0.34, 0 and 0.34 meet the shape and
  // the rest are clipped away.
  const float reach = std::max(size.x, size.y);
  const int count = static_cast<int>(std::ceil(reach / pitch)) + 1;
  for (int i = -count; i <= count; ++i) {
    const Vec2 offset = engine::rotateDeg({0.0f, static_cast<float>(i) * pitch}, deg);
    addClipped(out, rotatedRect(offset, {reach * 2.0f, width}, deg), shape);
  }
}

}  // namespace

int circleSegments(float radiusPixels) {
  // Keep the chord within a tenth of a pixel of the true circle.
  const float r = std::max(radiusPixels, 1.0f);
  // This is half the angle of one segment, hence pi and not two pi below. A radius of 50 gives
  // about 0.063 and so 50 segments; a radius of 1 would give 7 and is raised to 16. For a huge
  // radius the cosine rounds to 1 and the angle to 0, which takes the upper limit.
  const float step = std::acos(std::max(1.0f - 0.1f / r, -1.0f));
  const int n = step > 0.0f ? static_cast<int>(std::ceil(kPi / step)) : 256;
  return std::clamp(n, 16, 256);
}

Outline ellipseOutline(Vec2 radii, int segments) {
  Outline o;
  o.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back({radii.x * std::cos(a), radii.y * std::sin(a)});
  }
  return o;
}

Outline boxOutline(Vec2 size) {
  return rotatedRect({0.0f, 0.0f}, size, 0.0f);
}

float roundBoxRadius(Vec2 size) {
  return std::min(std::fabs(size.x), std::fabs(size.y)) * 0.25f;
}

Outline roundBoxOutline(Vec2 size, float radius, int segments) {
  const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  // No more than half the shorter side, at which point the short ends become half circles.
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  const int perCorner = std::max(segments / 4, 3);
  const Vec2 centres[4] = {
      {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
  Outline o;
  for (int c = 0; c < 4; ++c) {
    // Both ends of each quarter arc are included, and the straight sides arise from joining one
    // arc's last point to the next one's first. For size 4 by 2 and radius 0.5 the first arc runs
    // from (2, 0.5) to (1.5, 1). With radius 0 a corner's points coincide, which clipConvex
    // tolerates, since an edge without length cuts nothing.
    for (int i = 0; i <= perCorner; ++i) {
      const float a =
          (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(perCorner)) * kPi *
          0.5f;
      o.push_back(centres[c] + Vec2{r * std::cos(a), r * std::sin(a)});
    }
  }
  return o;
}

Outline starOutline(float outerRadius, float innerRadius) {
  Outline o;
  // Ten points 36 degrees apart, tips on the even ones, the first tip at 90 degrees.
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    o.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return o;
}

Outline crossOutline(float length, float width) {
  const float l = length * 0.5f;
  const float w = width * 0.5f;
  return {{w, w},   {w, l},   {-w, l}, {-w, w}, {-l, w}, {-l, -w},
          {-w, -w}, {-w, -l}, {w, -l}, {w, -w}, {l, -w}, {l, w}};
}

// Cuts the subject by one clip edge after another, each pass working on what the last one left.
// The clip must be convex but may run either way round, since its signed area sets which side is
// inside. Points on an edge count as inside; a subject wholly outside gives an empty outline.
Outline clipConvex(const Outline& subject, const Outline& clip) {
  if (clip.size() < 3) return {};
  // Inside is on the left of a counter-clockwise clip edge.
  const float orientation = signedArea(clip) >= 0.0f ? 1.0f : -1.0f;
  Outline result = subject;
  for (size_t i = 0; i < clip.size() && !result.empty(); ++i) {
    const Vec2 a = clip[i];
    const Vec2 b = clip[(i + 1) % clip.size()];
    auto inside = [&](Vec2 p) { return cross(b - a, p - a) * orientation >= 0.0f; };
    Outline input = std::move(result);
    result.clear();
    for (size_t j = 0; j < input.size(); ++j) {
      const Vec2 p = input[j];
      const Vec2 q = input[(j + 1) % input.size()];
      const bool pin = inside(p);
      const bool qin = inside(q);
      if (pin) result.push_back(p);
      if (pin != qin) {
        const float dp = cross(b - a, p - a);
        const float dq = cross(b - a, q - a);
        // The distances have opposite signs or one is zero, never both, so the divisor is not
        // zero. With dp 3 and dq -1 the crossing lies three quarters of the way from p to q.
        const float t = dp / (dp - dq);
        result.push_back(p + (q - p) * t);
      }
    }
  }
  return result;
}

// An empty name counts as known and means no pattern. The other names are those patternPieces has
// a branch for, so the two must change together.
bool knownPattern(const std::string& pattern) {
  return pattern.empty() || pattern == "stripes" || pattern == "dots" || pattern == "star" ||
         pattern == "cross" || pattern == "hatch" || pattern == "seams";
}

namespace {

// One symbol in the middle of a round or squat shape; along a long one (a
// band across the field) a row of them, so that the band reads as its kind
// wherever the eye meets it and not only where the balls fly through.
void symbols(std::vector<Outline>& out, const Outline& symbol, Vec2 size, float unit) {
  const bool wide = size.x >= size.y;
  const float length = wide ? size.x : size.y;
  const float pitch = unit * 2.5f;
  // Half a unit is kept free at each end, so the symbols need no clipping. A band 10 by 1 has
  // pitch 2.5 and gives 1, which makes three symbols at -2.5, 0 and 2.5; a shape shorter than two
  // units gets one.
  const int each =
      length >= unit * 2.0f ? static_cast<int>((length * 0.5f - unit * 0.5f) / pitch) : 0;
  for (int i = -each; i <= each; ++i) {
    const float along = static_cast<float>(i) * pitch;
    out.push_back(translated(symbol, wide ? Vec2{along, 0.0f} : Vec2{0.0f, along}));
  }
}

// A ball's seams: a thin cross through the middle and an arc down each
// side, every piece a short straight strip clipped to the shape.
void seams(std::vector<Outline>& out, const Outline& shape, float unit) {
  const float width = unit * 0.08f;
  const float r = unit * 0.5f;
  addClipped(out, rotatedRect({0.0f, 0.0f}, {unit * 1.2f, width}, 0.0f), shape);
  addClipped(out, rotatedRect({0.0f, 0.0f}, {width, unit * 1.2f}, 0.0f), shape);
  const float arc = r * 1.1f;
  for (const float side : {-1.0f, 1.0f}) {
    // The arc's centre lies outside a round ball and its radius is smaller than that distance, so
    // it bows towards the middle: for unit 1 the centre is at 0.775, the radius 0.55 and the
    // nearest point 0.225 from the middle.
    const Vec2 centre{side * r * 1.55f, 0.0f};
    for (float a = -70.0f; a < 70.0f; a += 10.0f) {
      const float mid = engine::degToRad(a + 5.0f);
      const Vec2 dir{-side * std::cos(mid), std::sin(mid)};
      // Half a strip's width is added to the chord so that neighbouring strips overlap and the
      // bend shows no gaps.
      const float chord = 2.0f * arc * std::sin(engine::degToRad(5.0f)) + width * 0.5f;
      const float turn = std::atan2(dir.y, dir.x) * 180.0f / kPi + 90.0f;
      addClipped(out, rotatedRect(centre + dir * arc, {chord, width}, turn), shape);
    }
  }
}

}  // namespace

std::vector<Outline> patternPieces(const std::string& pattern, Vec2 size, const Outline& shape,
                                   int segments) {
  std::vector<Outline> out;
  // Pattern measures scale with the shorter side, so a long band gets more marks, not larger ones.
  // A shape without extent gets none.
  const float unit = std::min(std::fabs(size.x), std::fabs(size.y));
  if (unit <= 0.0f) return out;
  if (pattern == "stripes") {
    // Three broad bands: reads as stripes even on a small ball.
    bars(out, size, shape, 0.0f, unit * 0.17f, unit * 0.34f);
  } else if (pattern == "hatch") {
    bars(out, size, shape, 45.0f, unit * 0.07f, unit * 0.24f);
    bars(out, size, shape, -45.0f, unit * 0.07f, unit * 0.24f);
  } else if (pattern == "dots") {
    // A hexagonal grid of dots, one in the middle.
    const float pitch = unit * 0.3f;
    const Outline dot = ellipseOutline({unit * 0.085f, unit * 0.085f}, std::max(segments / 3, 12));
    const float reach = std::max(size.x, size.y) * 0.5f + pitch;
    // Rows lie 0.866 of a pitch apart, which with the half-pitch shift puts neighbouring dots at
    // equal distances. The same count serves the columns, which are spaced wider and so reach
    // further.
    const int rows = static_cast<int>(reach / (pitch * 0.866f)) + 1;
    for (int row = -rows; row <= rows; ++row) {
      const float y = static_cast<float>(row) * pitch * 0.866f;
      // Compared with 0 because the remainder of a negative odd row is -1.
      const float shift = (row % 2 != 0) ? pitch * 0.5f : 0.0f;
      for (int col = -rows; col <= rows; ++col) {
        addClipped(out, translated(dot, {static_cast<float>(col) * pitch + shift, y}), shape);
      }
    }
  } else if (pattern == "star") {
    // Not convex, but seen whole from its centre: drawn as one piece.
    symbols(out, starOutline(unit * 0.36f, unit * 0.15f), size, unit);
  } else if (pattern == "cross") {
    symbols(out, crossOutline(unit * 0.7f, unit * 0.2f), size, unit);
  } else if (pattern == "seams") {
    seams(out, shape, unit);
  }
  return out;
}

std::vector<Outline> ringPatternPieces(const std::string& pattern, Vec2 outerRadii, Vec2 innerRadii,
                                       float fromDeg, float toDeg) {
  std::vector<Outline> out;
  if (pattern.empty()) return out;
  const bool marks = pattern == "stripes" || pattern == "hatch";
  const float pitch = marks ? 22.5f : 30.0f;
  const float span = toDeg - fromDeg;
  // Starts half a step in, so marks stay off the ends of an arc and a full ring has no doubled
  // mark at its seam: 0 to 360 gives 16 bars or 12 dots. An arc no longer than half a step gets
  // none.
  for (float a = fromDeg + pitch * 0.5f; a < fromDeg + span; a += pitch) {
    const float rad = engine::degToRad(a);
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    const Vec2 o{dir.x * outerRadii.x, dir.y * outerRadii.y};
    const Vec2 i{dir.x * innerRadii.x, dir.y * innerRadii.y};
    const float band = (o - i).length();
    const Vec2 mid = (o + i) * 0.5f;
    if (marks) {
      // Turned by the angle itself, so the long side runs across the band from the inner edge to
      // the outer.
      out.push_back(rotatedRect(mid, {band, band * 0.35f}, a));
    } else {
      out.push_back(translated(ellipseOutline({band * 0.22f, band * 0.22f}, 12), mid));
    }
  }
  return out;
}

}  // namespace rs::render
