#pragma once
// Small helpers shared by the collider shapes. Internal to engine/physics.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::shapes {

inline bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }
inline bool PositiveFinite(const Vec3& v) { return PositiveFinite(v.x) && PositiveFinite(v.y) && PositiveFinite(v.z); }
inline Vec3 Magnitude(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
// Bullet's default 4 cm margin would swallow a small shape (an egg); keep it to a fifth of
// the smallest half size.
inline float MarginFor(float smallestHalfSize) { return std::min(0.04f, smallestHalfSize * 0.2f); }

}  // namespace engine::shapes
