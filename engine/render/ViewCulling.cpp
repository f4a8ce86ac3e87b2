#include "engine/render/ViewCulling.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

namespace engine {
namespace {

// The scene shader fades a lit surface by exp(-(density · d)²): past this depth under 0.4 % of
// it is left (e^-5.5), less than one step of an 8-bit channel.
constexpr float kLitFogDepth = 2.35f;
constexpr float kChannelStep = 1.0f / 255.0f;
// Up to this height of the view direction the sky is the fog's own colour; above it a shape
// lost in the fog still shows, as a fog-coloured silhouette against the darker sky.
constexpr float kFogColouredSky = 0.02f;

}  // namespace

void ViewCulling::Set(const Mat4& vp, const Vec3& eye, float fogDensity) {
  for (int i = 0; i < 3; ++i) {
    planes_[2 * i] = glm::row(vp, 3) + glm::row(vp, i);
    planes_[2 * i + 1] = glm::row(vp, 3) - glm::row(vp, i);
  }
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
  eye_ = eye;
  fogDensity_ = fogDensity > 0 ? fogDensity : 0.0f;
  litReach_ = fogDensity_ > 0 ? kLitFogDepth / fogDensity_ : 1e30f;
}

float ViewCulling::FogReach(float glow) const {
  if (fogDensity_ <= 0 || glow <= kChannelStep) return litReach_;
  // The glow fades by exp(-(density · d)² / 2): it drops under one channel step at this depth.
  const float depth = std::sqrt(2.0f * std::log(glow / kChannelStep));
  return std::max(litReach_, depth / fogDensity_);
}

bool ViewCulling::LostInFog(float nearest, float top, float reach) const {
  // Every point is at least `nearest` away, so none looks higher than (top - eye) / nearest.
  return nearest > reach && top - eye_.y <= kFogColouredSky * nearest;
}

bool ViewCulling::SphereVisible(const Vec3& centre, float radius, float glow) const {
  if (LostInFog(glm::distance(centre, eye_) - radius, centre.y + radius, FogReach(glow))) return false;
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool ViewCulling::BoxVisible(const Vec3& min, const Vec3& max) const {
  if (LostInFog(glm::distance(glm::clamp(eye_, min, max), eye_), max.y, litReach_)) return false;
  const Vec3 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    const float reach = glm::dot(glm::abs(n), half);
    if (glm::dot(n, centre) + p.w < -reach) return false;
  }
  return true;
}

void ViewCulling::WorldSphere(const Mat4& model, const Vec3& localCentre, float localRadius, Vec3& centre,
                              float& radius) {
  const float scale =
      std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  centre = Vec3(model * Vec4(localCentre, 1.0f));
  radius = localRadius * scale;
}

void ViewCulling::WorldBox(const Mat4& model, const Vec3& localMin, const Vec3& localMax, Vec3& min, Vec3& max) {
  const Vec3 centre = Vec3(model * Vec4((localMin + localMax) * 0.5f, 1.0f));
  const Vec3 half = (localMax - localMin) * 0.5f;
  // Each world axis reaches as far as the absolute rotated-and-scaled half sizes add up.
  const glm::mat3 m(model);
  const Vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
  min = centre - extent;
  max = centre + extent;
}

}  // namespace engine
