#include "engine/render/SceneLights.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// The shader's fade reaches exactly nothing at the range; a hair more keeps float rounding on
// the light's side.
constexpr float kRangeMargin = 1.001f;
}  // namespace

void SceneLights::Gather(World& world, const Vec3& eye) {
  all_.count = 0;
  sunDirection_ = Vec3(0, -1, 0);
  sunColour_ = Vec3(0);
  candidates_.clear();
  for (const Light* l : world.FindObjectsOfType<Light>()) {
    if (!l->Enabled() || l->intensity <= 0) continue;
    if (l->type == Light::Type::Directional) {
      if (sunColour_ == Vec3(0)) {
        sunDirection_ = l->GetTransform().Forward();
        sunColour_ = l->colour * l->intensity;
      }
      continue;
    }
    // Lights whose reach ends far from the eye matter least.
    candidates_.push_back({l, glm::distance(l->GetTransform().Position(), eye) - l->range});
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  const size_t kept = std::min(candidates_.size(), static_cast<size_t>(kMax));
  for (const bool spots : {true, false})
    for (size_t i = 0; i < kept; ++i)
      if ((candidates_[i].light->type == Light::Type::Spot) == spots) Add(*candidates_[i].light);
}

void SceneLights::Add(const Light& l) {
  const Transform& t = l.GetTransform();
  const bool spot = l.type == Light::Type::Spot;
  const float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * math::kDegToRad;
  const int i = all_.count++;
  ranges_[i] = std::max(l.range, 0.01f);
  all_.position[i] = Vec4(t.Position(), 1.0f / ranges_[i]);
  all_.colour[i] = Vec4(l.colour * l.intensity, spot ? 1.0f : 0.0f);
  const float edge = std::cos(half), full = std::cos(half * (1.0f - std::clamp(l.spotSoftness, 0.0f, 1.0f)));
  all_.direction[i] = Vec4(t.Forward(), edge);
  // A hard edge (no softness) eases in over a hair instead of dividing by nothing.
  all_.inner[i] = 1.0f / std::max(full - edge, 1e-4f);
}

// A spot lights nothing outside its cone (the shader's rim reaches exactly nothing at the edge):
// the box's sphere against the cone, widened by a hair. Cones near a half-space or wider are
// taken as reaching.
bool SceneLights::SpotConeReaches(int i, const Vec3& min, const Vec3& max) const {
  const float cosEdge = all_.direction[i].w;
  if (cosEdge < 0.17f) return true;
  const float sinEdge = std::sqrt(std::max(0.0f, 1.0f - cosEdge * cosEdge));
  const Vec3 axis(all_.direction[i]);
  const Vec3 toCentre = (min + max) * 0.5f - Vec3(all_.position[i]);
  const float radius = glm::length(max - min) * 0.5f * kRangeMargin + 0.01f;
  const float along = glm::dot(toCentre, axis);
  if (along < -radius) return false;  // wholly behind the torch
  const float across = std::sqrt(std::max(0.0f, glm::dot(toCentre, toCentre) - along * along));
  // How far the sphere's centre lies outside the cone's side, measured square to it.
  return cosEdge * across - sinEdge * along <= radius;
}

uint32_t SceneLights::Reaching(const Vec3& min, const Vec3& max) const {
  uint32_t mask = 0;
  for (int i = 0; i < all_.count; ++i) {
    const Vec3 centre(all_.position[i]);
    const float range = ranges_[i] * kRangeMargin;
    const Vec3 nearest = glm::clamp(centre, min, max);
    if (glm::dot(nearest - centre, nearest - centre) >= range * range) continue;
    if (all_.colour[i].w > 0.5f && !SpotConeReaches(i, min, max)) continue;
    mask |= 1u << i;
  }
  return mask;
}

void SceneLights::Pack(uint32_t mask, Packed& out) const {
  out.count = 0;
  out.spots = 0;
  for (int i = 0; i < all_.count; ++i) {
    if (!(mask & (1u << i))) continue;
    const int j = out.count++;
    if (all_.colour[i].w > 0.5f) ++out.spots;
    out.position[j] = all_.position[i];
    out.colour[j] = all_.colour[i];
    out.direction[j] = all_.direction[i];
    out.inner[j] = all_.inner[i];
  }
}

}  // namespace engine
