/*
 * Fills the shared render settings with the night's values and adds its two lights, returning each
 * so that the caller can adjust it.
 */
#include "content/scenes/NightLook.h"

#include "engine/render/RenderSettings.h"

namespace content {
using namespace engine;

void SetTheNight() {
  RenderSettings& r = RenderSettings::Current();
  // Resetting the whole object first gives fields not set below their defaults, so nothing set by
  // an earlier scene stays.
  r = RenderSettings{};
  r.skyTopColour = Vec3(0.012f, 0.016f, 0.04f);
  r.fogColour = Vec3(0.075f, 0.085f, 0.11f);
  r.fogDensity = 0.05f;
  r.ambientColour = Vec3(0.09f, 0.1f, 0.14f);
}

Light& BuildMoonlight(World& world) {
  SceneObject& moon = world.CreateObject("Moonlight");
  moon.GetTransform().SetEulerAngles({35, 25, 0});
  Light& l = moon.AddComponent<Light>(Light::Type::Directional);
  l.colour = Vec3(0.55f, 0.62f, 0.85f);
  l.intensity = 0.75f;
  return l;
}

Light& AddFlashlight(SceneObject& eye) {
  Light& l = eye.AddComponent<Light>(Light::Type::Spot);
  l.colour = Vec3(1.0f, 0.95f, 0.85f);
  l.intensity = 1.25f;
  l.range = 22.0f;
  l.spotAngle = 62.0f;
  l.spotSoftness = 0.5f;
  return l;
}

}  // namespace content
