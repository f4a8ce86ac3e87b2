#pragma once
// Which things the camera can see: inside the view volume and not lost in the fog (farther than
// the fog lets a colour through, and low enough to stand against sky of the fog's colour).
// Every test is conservative (a thing partly in view, or large enough to reach into view from a
// centre outside it, counts as seen), so culling never changes the picture. No GL here.
#include "engine/core/Math.h"

namespace engine {

class ViewCulling {
 public:
  // From the camera's view-projection, its eye and the fog (a density of 0: no fog).
  void Set(const Mat4& viewProj, const Vec3& eye, float fogDensity);

  // Whether a sphere may show. `glow` is the brightest emissive channel of what is drawn there:
  // a glow carries further through the fog than a lit surface.
  bool SphereVisible(const Vec3& centre, float radius, float glow = 0.0f) const;
  // Whether an axis-aligned box in world space may show.
  bool BoxVisible(const Vec3& min, const Vec3& max) const;

  // The world bounding sphere of a local sphere under a model matrix (scaled by its largest axis).
  static void WorldSphere(const Mat4& model, const Vec3& localCentre, float localRadius, Vec3& centre, float& radius);
  // The world box round a local box under a model matrix.
  static void WorldBox(const Mat4& model, const Vec3& localMin, const Vec3& localMax, Vec3& min, Vec3& max);

  // How far a lit surface, or a glow this bright, shows through the fog.
  float FogReach(float glow = 0.0f) const;

 private:
  bool LostInFog(float nearest, float top, float reach) const;

  Vec4 planes_[6];
  Vec3 eye_{0};
  float fogDensity_ = 0.0f;
  float litReach_ = 1e30f;
};

}  // namespace engine
