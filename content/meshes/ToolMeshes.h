#pragma once
// The tools the player carries: the metal detector (its screen apart, so it can glow), the shovel,
// the revolver (its bullets apart, one per chamber, so the cylinder shows what is loaded) and a
// box of ammunition. Each lies or stands at the origin on y = 0 and points along +z.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content::meshes {

// A shaft 1.1 m long from the search coil on the ground to the grip; the control box on it.
engine::MeshPtr MetalDetector();
// The screen on the control box, in place.
engine::MeshPtr DetectorScreen();

// Blade down at the origin, the handle rising along +y to its grip at 1.1 m.
engine::MeshPtr Shovel();

// The revolver lying flat, its barrel along +z, the cylinder's axis at kCylinderAt.
struct RevolverShape {
  static constexpr int kChambers = 5;
  static constexpr float kChamberRing = 0.014f;  // the chambers' distance from the cylinder's axis
  static constexpr float kCylinderLength = 0.07f;
  static inline const engine::Vec3 kCylinderAt{0, 0.13f, 0.0f};
  // Where chamber `i`'s bullet sits, its brass base showing at the back of the cylinder.
  static engine::Vec3 Chamber(int i);
};
engine::MeshPtr Revolver();
engine::MeshPtr Bullet();  // along +z, the base at -z

// A small olive tin with a brass bullet painted large on its lid.
engine::MeshPtr AmmoBox();

}  // namespace content::meshes
