#pragma once
// The one random source of the game. Every draw goes through it so that a seeded headless
// run repeats frame for frame. The generator is our own (xoshiro128**), not the standard
// library's distributions, so results are the same with every compiler.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed);
  // Uniform in [min, max] (closed); the bounds may come in either order.
  static float Range(float min, float max);
  // Uniform in [min, max) (half-open); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1).
  static float Value();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static Vec2 InsideUnitCircle();
  // Uniformly distributed rotation.
  static Quat Rotation();
  static uint32_t NextBits();
};

}  // namespace engine
