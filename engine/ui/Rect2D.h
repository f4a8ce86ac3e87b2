#pragma once
// An axis-aligned rectangle in pixels (or canvas units), origin top left, y down the screen.
#include "engine/core/Math.h"

namespace engine {

struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Whether the two share any area; rectangles that only touch at an edge do not.
  bool Overlaps(const Rect2D& o) const { return x < o.Max().x && o.x < Max().x && y < o.Max().y && o.y < Max().y; }
  static Rect2D FromCorners(Vec2 a, Vec2 b) {
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace engine
