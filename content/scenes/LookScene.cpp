/*
 * Builds a small outdoor night scene from fixed numbers, so each build gives the same layout.
 * BuildLookScene clears the shared render settings, lays the terrain, sets the furnace and the
 * loose props on it, and ends with the moon and a camera that carries the flashlight. Solid
 * objects other than the terrain go through Prop. Parts of a larger object are made the same way
 * and then hung on their parent, which turns their positions into offsets from it. Heights are
 * measured from y = 0, the level of the clearing.
 */
#include "content/scenes/LookScene.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "content/scenes/NightLook.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"

namespace content {
namespace {
using namespace engine;

// The scene must look the same whatever --seed says: its scatter uses its own hash.
float Hash01(uint32_t n) {
  // Mixes the bits of n so that neighbouring seeds give unrelated values. The arithmetic is
  // unsigned, where overflow wraps by definition, so a seed gives the same result on every
  // platform.
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  // The low 24 bits are kept, as many as a float holds exactly, and divided by 2 to the 24th. The
  // largest result is 16777215 / 16777216, so the value stays below 1.
  return static_cast<float>(n & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

SceneObject& Prop(World& world, const char* name, MeshPtr mesh, MaterialPtr material, const Vec3& position,
                  float yawDegrees = 0.0f) {
  SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetEulerAngles({0, yawDegrees, 0});
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

MeshPtr PineMesh() {
  // The trunk is centred at 0.8, half its height of 1.6, which puts its foot at y = 0, the point a
  // tree is planted by.
  auto trunk = MeshBuilder::Cylinder(0.15f, 1.6f, 6, {0.25f, 0.17f, 0.1f, 1});
  auto low = MeshBuilder::Cone(1.3f, 2.4f, 7, {0.07f, 0.16f, 0.08f, 1});
  auto high = MeshBuilder::Cone(0.9f, 2.0f, 7, {0.09f, 0.2f, 0.1f, 1});
  return MeshBuilder::Merge({{trunk.get(), glm::translate(Mat4(1), Vec3(0, 0.8f, 0))},
                             {low.get(), glm::translate(Mat4(1), Vec3(0, 2.5f, 0))},
                             {high.get(), glm::translate(Mat4(1), Vec3(0, 3.8f, 0))}});
}

void BuildTerrain(World& world) {
  // 65 samples span 64 units, so neighbouring samples lie exactly one unit apart. The sample loop
  // relies on this when it uses x and z directly as distances.
  constexpr int kRes = 65;
  const Vec3 size(64, 6, 64);
  auto data = std::make_shared<TerrainData>(kRes, size);
  SceneObject& o = world.CreateObject("Terrain");
  o.SetTag("Diggable");
  // Heights start at the middle of the range so the ground can be dug as well as raised: the
  // clearing (0.5) lies at y = 0.
  o.GetTransform().SetPosition({-32, -size.y * 0.5f, -12});
  auto& heights = data->MutableHeights();
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) {
      // The 32 and 12 repeat the terrain object's own offset, so wx and wz are world coordinates.
      // Move the object and these must follow, here and in the tree loop.
      const float wx = static_cast<float>(x) - 32.0f, wz = static_cast<float>(z) - 12.0f;
      // Rolling hills that rise away from a flat clearing round the player.
      const float away = std::clamp((std::sqrt(wx * wx + wz * wz) - 10.0f) / 20.0f, 0.0f, 1.0f);
      // The two waves add at most 0.25 and 0.15 to 0.5, so hills stays between 0.1 and 0.9 and the
      // ground never drops below the clearing.
      const float hills = 0.5f + 0.25f * std::sin(wx * 0.21f) * std::cos(wz * 0.17f) + 0.15f * std::sin(wx * 0.07f + wz * 0.11f);
      // Within 10 units of the origin away is 0 and the height is 0.5, which is 0.5 * 6 - 3 = 0 in
      // the world. From 30 units out away is 1, and hills = 0.9 gives 0.95, or y = 2.7.
      heights[static_cast<size_t>(z * kRes + x)] = std::clamp(0.5f + 0.5f * away * hills, 0.0f, 1.0f);
    }
  // 260 is the number of tries, not of trees: a try that falls in the clearing is dropped and not
  // repeated. Each seed depends on i alone, so changing the clearing leaves the other trees where
  // they were.
  for (uint32_t i = 0; i < 260; ++i) {
    const float tx = Hash01(i * 3 + 1), tz = Hash01(i * 3 + 2);
    // tx and tz are fractions of the terrain's size, the form in which the tree is stored; world
    // coordinates are needed just for the test below. For example tx = 0.5 and tz = 0.25 give (0,
    // 4), which is in the clearing.
    const float wx = tx * size.x - 32.0f, wz = tz * size.z - 12.0f;
    if (std::abs(wx) < 7.0f && wz > -6.0f && wz < 16.0f) continue;  // the clearing stays open
    data->Trees().push_back({{tx, 0, tz}, 0.8f + 0.5f * Hash01(i * 7 + 5), 0.8f + 0.7f * Hash01(i * 11 + 3),
                             360.0f * Hash01(i * 13 + 7), 0});
  }
  o.AddComponent<Terrain>(data);
  auto& tr = o.AddComponent<TerrainRenderer>();
  tr.treePrototypes.push_back({PineMesh(), Material::Make(Vec4(1))});
}

void BuildFurnace(World& world) {
  auto stone = Material::Make({0.42f, 0.4f, 0.38f, 1});
  SceneObject& furnace = Prop(world, "Furnace", MeshBuilder::Box({1.6f, 1.4f, 1.4f}), stone, {7.0f, 0.7f, 10.5f}, -30.0f);
  auto glow = Material::Make({0.2f, 0.05f, 0.0f, 1});
  glow->emissive = {1.0f, 0.45f, 0.1f};
  // The furnace's front face is at z = -0.7. At -0.71 and 0.05 thick, the mouth stands 0.035 proud
  // of it, so the two surfaces don't flicker through each other.
  SceneObject& mouth = Prop(world, "FurnaceMouth", MeshBuilder::Box({0.8f, 0.5f, 0.05f}), glow, {0, -0.2f, -0.71f});
  mouth.GetTransform().SetParent(&furnace.GetTransform(), false);
  // Centred at 1.2 and 1.2 high, the chimney runs from 0.6 to 1.8. The furnace's top is at 0.7, so
  // its foot is sunk by 0.1 and shows no gap.
  SceneObject& chimney = Prop(world, "Chimney", MeshBuilder::Cylinder(0.22f, 1.2f, 8), stone, {0.4f, 1.2f, 0.3f});
  chimney.GetTransform().SetParent(&furnace.GetTransform(), false);

  SceneObject& fire = world.CreateObject("FurnaceFire");
  fire.GetTransform().SetParent(&furnace.GetTransform(), false);
  fire.GetTransform().SetLocalPosition({0, -0.3f, -0.9f});
  auto& flames = fire.AddComponent<ParticleEffect>(ParticleEffect::Kind::Fire);
  flames.playOnCreate = true;
  auto& light = fire.AddComponent<Light>(Light::Type::Point);
  light.colour = {1.0f, 0.55f, 0.2f};
  light.intensity = 2.5f;
  light.range = 7.0f;

  SceneObject& smoke = world.CreateObject("FurnaceSmoke");
  smoke.GetTransform().SetParent(&furnace.GetTransform(), false);
  // Just above the chimney's top at 1.8, with the same x and z, so the three move together if the
  // chimney is moved.
  smoke.GetTransform().SetLocalPosition({0.4f, 1.9f, 0.3f});
  auto& puffs = smoke.AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke);
  puffs.loop = true;
  puffs.playOnCreate = true;
}

void BuildProps(World& world) {
  // A pale block turned to show two faces: the moon lights the one on the right.
  Prop(world, "LitBlock", MeshBuilder::Box({1.2f, 1.2f, 1.2f}), Material::Make({0.85f, 0.85f, 0.8f, 1}),
       {3.4f, 0.6f, 7.5f}, 45.0f);
  SceneObject& crate = Prop(world, "OutlinedCrate", MeshBuilder::Box({0.9f, 0.9f, 0.9f}),
                            Material::Make({0.45f, 0.3f, 0.15f, 1}), {-1.8f, 0.45f, 5.0f}, 20.0f);
  crate.AddComponent<OutlineHighlight>();
  Prop(world, "Barrel", MeshBuilder::Cylinder(0.4f, 1.0f, 10), Material::Make({0.3f, 0.22f, 0.2f, 1}),
       {-3.5f, 0.5f, 8.5f});
  auto pole = Material::Make({0.2f, 0.2f, 0.22f, 1});
  SceneObject& lamp = Prop(world, "LampPost", MeshBuilder::Cylinder(0.08f, 3.0f, 6), pole, {-5.0f, 1.5f, 13.0f});
  auto bulb = Material::Make({1, 0.9f, 0.6f, 1});
  // The light below sits at the bulb's centre and would meet its surface from behind. Unlit, the
  // bulb shows its full colour without needing that light.
  bulb->unlit = true;
  SceneObject& head = Prop(world, "LampBulb", MeshBuilder::Sphere(0.18f, 5, 8), bulb, {0, 1.6f, 0});
  head.GetTransform().SetParent(&lamp.GetTransform(), false);
  auto& lampLight = head.AddComponent<Light>(Light::Type::Point);
  lampLight.colour = {1.0f, 0.8f, 0.5f};
  lampLight.intensity = 1.5f;
  lampLight.range = 6.0f;
}

}  // namespace

void BuildLookScene(World& world) {
  // Render settings are shared between scenes, so this comes first and drops what an earlier scene
  // left.
  RenderSettings::Reset();
  BuildTerrain(world);
  BuildFurnace(world);
  BuildProps(world);

  SceneObject& moon = world.CreateObject("Moon");
  moon.GetTransform().SetEulerAngles({40, -70, 0});  // high on the right, shining left and forward
  auto& moonLight = moon.AddComponent<Light>(Light::Type::Directional);
  moonLight.colour = {0.45f, 0.52f, 0.7f};
  moonLight.intensity = 0.9f;

  SceneObject& eye = world.CreateObject("LookCamera");
  eye.GetTransform().SetPosition({0, 1.7f, 0});
  eye.GetTransform().SetEulerAngles({10, 0, 0});
  eye.AddComponent<Camera>();
  SceneObject& torch = world.CreateObject("Flashlight", &eye.GetTransform());
  torch.GetTransform().SetLocalPosition({0.2f, -0.2f, 0.1f});
  // Added to the camera's own 10 degrees, the beam points 22 degrees down. From about 1.5 units up
  // it meets flat ground some 4 units along, well within the range of 14 set below.
  torch.GetTransform().SetLocalEulerAngles({12, 0, 0});
  Light& flashlight = AddFlashlight(torch);
  flashlight.range = 14.0f;
  flashlight.spotAngle = 38.0f;
}

void RegisterLookScene() { Scenes::Register(kLookSceneNumber, kLookSceneName, BuildLookScene); }

}  // namespace content
