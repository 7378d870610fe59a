#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rs::render {

// Outlines in a sprite's own units, centred on its object, y up. `segments`
// is how many straight pieces a full circle is made of.
using Outline = std::vector<engine::Vec2>;

Outline ellipseOutline(engine::Vec2 radii, int segments);
Outline boxOutline(engine::Vec2 size);
// Corners rounded by `radius`, at most half the shorter side.
Outline roundBoxOutline(engine::Vec2 size, float radius, int segments);
// The corner radius of a "roundbox" sprite: a quarter of its shorter side.
float roundBoxRadius(engine::Vec2 size);
// A five-pointed star.
Outline starOutline(float outerRadius, float innerRadius);
// A plus sign of arms `length` long (tip to tip) and `width` wide.
Outline crossOutline(float length, float width);

// How many pieces a circle of this radius in pixels needs to look round.
int circleSegments(float radiusPixels);

// The part of a convex polygon inside a convex clip outline (either winding).
Outline clipConvex(const Outline& subject, const Outline& clip);

// The pieces of a pattern over a convex shape of the given size, each convex
// and clipped to the shape. Unknown patterns give none.
std::vector<Outline> patternPieces(const std::string& pattern, engine::Vec2 size,
                                   const Outline& shape, int segments);
bool knownPattern(const std::string& pattern);

// Marks along a ring between two radii, for patterns on ring shapes.
std::vector<Outline> ringPatternPieces(const std::string& pattern, engine::Vec2 outerRadii,
                                       engine::Vec2 innerRadii, float fromDeg, float toDeg);

}  // namespace rs::render
