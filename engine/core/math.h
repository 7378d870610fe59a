/*
 * Plain value types for points, scales and colours, plus 2D rotation. Rotation has two steps:
 * turnOf converts degrees to a cosine and sine once, and rotateBy applies them to a point, so many
 * points can share one Turn; rotateDeg does both for a single point.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace rs::engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison of the floats, with no tolerance: results of different sums may differ in the
  // last bit.
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec2 xy() const { return {x, y}; }
};

inline float degToRad(float deg) {
  return deg * std::numbers::pi_v<float> / 180.0f;
}

// A rotation's cosine and sine, for a caller that turns many points by it.
struct Turn {
  // The defaults are the turn by 0 degrees, which leaves a point where it is.
  float c = 1.0f;
  float s = 0.0f;
};
inline Turn turnOf(float deg) {
  const float r = degToRad(deg);
  return {std::cos(r), std::sin(r)};
}
// A quarter turn has c = 0 and s = 1, so (1, 0) becomes (0, 1), up to rounding.
inline Vec2 rotateBy(Vec2 p, Turn t) {
  return {p.x * t.c - p.y * t.s, p.x * t.s + p.y * t.c};
}

// Rotates a point about the origin, counter-clockwise for positive degrees.
inline Vec2 rotateDeg(Vec2 p, float deg) {
  return rotateBy(p, turnOf(deg));
}

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(Color, Color) = default;
};

}  // namespace rs::engine
