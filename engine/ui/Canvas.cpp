/*
 * Converts between canvas units and the window or the scene, and keeps the canvas in its world's
 * UI tree just while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (mode == CanvasMode::World) return 1.0f;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (w <= 0 || h <= 0) return 0.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const float t = math::Clamp01(matchWidthOrHeight);
  // Blending logarithms treats doubling and halving evenly: a 3840 x 1080 window against 1920 x
  // 1080 at 0.5 gives 2^0.5, about 1.41.
  return std::exp2(math::Lerp(std::log2(w / referenceResolution.x), std::log2(h / referenceResolution.y), t));
}

Vec2 Canvas::Size() const {
  if (mode == CanvasMode::World) return glm::max(worldSize, Vec2{0});
  const float s = ScaleFactor();
  if (s <= 0) return Vec2{0};
  return Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} / s;
}

Vec3 Canvas::WorldPoint(Vec2 p) const {
  const Vec2 centred = p - Size() * 0.5f;
  // Canvas y runs down and the object's y up, hence the minus sign.
  return GetTransform().TransformPoint(Vec3{centred.x * worldUnitSize, -centred.y * worldUnitSize, 0.0f});
}

float Canvas::NearFade(float depth) const {
  // Also keeps the division below from a zero or negative range.
  if (nearFadeStart <= nearFadeEnd) return 1.0f;
  const float t = math::Clamp01((depth - nearFadeEnd) / (nearFadeStart - nearFadeEnd));
  // Smoothstep eases both ends: with 1.2 and 0.7, depth 0.825 gives t = 0.25 and an opacity of
  // about 0.16.
  return t * t * (3 - 2 * t);
}

void Canvas::OnEnable() { UiSystem::Of(GetWorld()).Tree().Add(*this); }
void Canvas::OnDisable() { UiSystem::Of(GetWorld()).Tree().Remove(*this); }

}  // namespace engine
