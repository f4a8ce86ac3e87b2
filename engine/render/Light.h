#pragma once
// A light. Directional lights shine along the object's forward axis (the moon); spot lights from
// the object's position along its forward axis within `spotAngle` (the flashlight); point lights
// in all directions (the furnace, the television, the market lamps). Both fade to nothing at `range`.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Spot, Point };

  Type type = Type::Point;
  Vec3 colour{1};
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 40.0f;  // full cone, degrees
  // Fraction of the cone's edge that fades out (0: hard edge).
  float spotSoftness = 0.3f;

  Light() = default;
  explicit Light(Type t) : type(t) {}
};

}  // namespace engine
