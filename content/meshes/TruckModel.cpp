#include "content/meshes/TruckModel.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "content/meshes/FarmMeshes.h"
#include "content/meshes/KitchenMeshes.h"
#include "content/meshes/MeshKit.h"
#include "content/meshes/StationMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {
using T = TruckShape;

// Faded green paint gone chalky on top, rust where water sat, a grey primer patch on the door.
const Vec4 kPaint(0.29f, 0.43f, 0.38f, 1), kPaintTop(0.36f, 0.5f, 0.45f, 1), kRust(0.42f, 0.22f, 0.1f, 1);
const Vec4 kGlass(0.1f, 0.13f, 0.17f, 1), kTyre(0.07f, 0.07f, 0.07f, 1), kIron(0.13f, 0.13f, 0.13f, 1);
const Vec4 kChrome(0.62f, 0.62f, 0.6f, 1), kHub(0.55f, 0.5f, 0.4f, 1);
const Vec4 kBedWood(0.47f, 0.34f, 0.21f, 1), kOldWood(0.36f, 0.26f, 0.17f, 1), kPrimer(0.45f, 0.45f, 0.43f, 1);

SceneObject& Shown(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh,
                   MaterialPtr material = Material::Make(Vec4(1))) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// A curved band over a wheel, in the side plane, `width` across the truck (an arch of `inner` to
// `outer` radius from `from` to `to` degrees, 0 ahead and 90 up).
MeshPtr Arch(float inner, float outer, float width, float from, float to, const Vec4& colour) {
  std::vector<Vec2> profile;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = math::kDegToRad * (from + (to - from) * static_cast<float>(i) / kSteps);
    profile.emplace_back(-std::cos(a) * outer, std::sin(a) * outer);  // -z: see the yaw below
  }
  for (int i = kSteps; i >= 0; --i) {
    const float a = math::kDegToRad * (from + (to - from) * static_cast<float>(i) / kSteps);
    profile.emplace_back(-std::cos(a) * inner, std::sin(a) * inner);
  }
  return MeshBuilder::Extrude(profile, width, colour);
}
// The arch stood in the truck's side plane: its profile turned from x to -z.
const Vec3 kSideways(0, 90, 0);

void AddCab(MeshKit& kit) {
  const float w = T::kCabWidth, len = T::kCabLength, mid = len * 0.5f;
  kit.Add(MeshBuilder::Box({w, 0.85f, len}, kPaint), {0, 1.075f, mid})
      // Pillars round the windows, the roof with rounded edges fore and aft.
      .Add(MeshBuilder::Box({0.08f, 0.6f, 0.08f}, kPaint), {-w * 0.5f + 0.04f, 1.8f, len - 0.06f})
      .Add(MeshBuilder::Box({0.08f, 0.6f, 0.08f}, kPaint), {w * 0.5f - 0.04f, 1.8f, len - 0.06f})
      .Add(MeshBuilder::Box({w, 0.6f, 0.3f}, kPaint), {0, 1.8f, 0.15f})
      .Add(MeshBuilder::Box({w - 0.02f, 0.44f, len - 0.4f}, kGlass), {0, 1.78f, mid + 0.05f})
      .Add(MeshBuilder::Box({w - 0.16f, 0.5f, 0.04f}, kGlass), {0, 1.8f, len - 0.04f}, {-8, 0, 0})
      .Add(MeshBuilder::Box({0.7f, 0.3f, 0.04f}, kGlass), {0, 1.82f, -0.01f})
      .Add(MeshBuilder::Box({w + 0.04f, 0.1f, len + 0.08f}, kPaintTop), {0, 2.13f, mid})
      .Add(MeshBuilder::Cylinder(0.05f, w + 0.04f, 10, kPaintTop), {0, 2.13f, len + 0.04f}, {0, 0, 90})
      .Add(MeshBuilder::Cylinder(0.05f, w + 0.04f, 10, kPaintTop), {0, 2.13f, -0.04f}, {0, 0, 90})
      // Running boards under the doors, mirrors on stalks, rust along the sills.
      .Add(MeshBuilder::Box({0.22f, 0.05f, len}, kIron), {-w * 0.5f - 0.08f, 0.55f, mid})
      .Add(MeshBuilder::Box({0.22f, 0.05f, len}, kIron), {w * 0.5f + 0.08f, 0.55f, mid})
      .Add(MeshBuilder::Box({0.02f, 0.12f, len * 0.8f}, kRust), {w * 0.5f + 0.005f, 0.72f, mid})
      .Add(MeshBuilder::Box({w * 0.6f, 0.1f, 0.02f}, kRust), {0, 0.72f, -0.005f});
  for (const float side : {-1.0f, 1.0f}) {
    kit.Strut({side * w * 0.5f, 1.55f, len - 0.1f}, {side * (w * 0.5f + 0.28f), 1.7f, len - 0.05f}, 0.03f, kIron)
        .Add(MeshBuilder::Box({0.05f, 0.26f, 0.16f}, kIron), {side * (w * 0.5f + 0.3f), 1.75f, len - 0.05f});
  }
}

void AddBonnetAndFront(MeshKit& kit) {
  const float from = T::kCabLength, length = T::kCabFront - 0.15f - from, mid = from + length * 0.5f;
  kit.Add(MeshBuilder::Box({1.1f, 0.6f, length}, kPaint), {0, 1.0f, mid})
      .Add(MeshBuilder::Cylinder(0.55f, length, 14, kPaintTop), {0, 1.3f, mid}, {90, 0, 0}, {1, 1, 0.2f})
      // Louvres down each side of the bonnet.
      .Add(MeshBuilder::Box({1.12f, 0.03f, 0.5f}, kIron), {0, 1.12f, mid + 0.1f})
      .Add(MeshBuilder::Box({1.12f, 0.03f, 0.5f}, kIron), {0, 1.0f, mid + 0.1f})
      // The grille: a chrome frame round dark vertical bars.
      .Add(MeshBuilder::Box({1.0f, 0.7f, 0.05f}, kChrome), {0, 1.0f, T::kCabFront - 0.16f})
      .Add(MeshBuilder::Box({0.86f, 0.58f, 0.05f}, kIron), {0, 1.0f, T::kCabFront - 0.14f});
  for (int i = 0; i < 7; ++i)
    kit.Add(MeshBuilder::Box({0.035f, 0.56f, 0.04f}, kChrome), {-0.36f + 0.12f * static_cast<float>(i), 1.0f, T::kCabFront - 0.12f});
  // Round-shouldered fenders over the front wheels, each carrying its lamp on a stalk.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * (T::kWidth * 0.5f - 0.16f);
    kit.Add(Arch(T::kWheelRadius + 0.06f, T::kWheelRadius + 0.14f, 0.36f, -10, 190, kPaint), {x, T::kWheelRadius, T::kFrontAxle}, kSideways)
        .Add(MeshBuilder::Box({0.36f, 0.06f, 0.6f}, kPaint), {x, 0.6f, T::kCabLength + 0.05f})
        .Strut({side * 0.62f, 0.95f, 2.35f}, T::HeadlampAt(side) + Vec3(0, -0.05f, -0.08f), 0.05f, kIron)
        .Add(MeshBuilder::Cylinder(0.15f, 0.16f, 14, kChrome), T::HeadlampAt(side) + Vec3(0, 0, -0.05f), {90, 0, 0});
  }
  // A bent bumper with its plate hangers, and a crank hole under the grille.
  kit.Add(MeshBuilder::Box({T::kWidth + 0.05f, 0.14f, 0.1f}, kChrome), {0, 0.55f, T::kCabFront - 0.05f}, {0, 0, 1.5f})
      .Add(MeshBuilder::Box({0.08f, 0.18f, 0.3f}, kIron), {-0.45f, 0.6f, T::kCabFront - 0.25f})
      .Add(MeshBuilder::Box({0.08f, 0.18f, 0.3f}, kIron), {0.45f, 0.6f, T::kCabFront - 0.25f})
      .Add(MeshBuilder::Cylinder(0.03f, 0.05f, 8, kIron), {0, 0.72f, T::kCabFront - 0.12f}, {90, 0, 0});
}

MeshPtr CabAndChassis() {
  MeshKit kit;
  for (const float side : {-0.5f, 0.5f})  // the frame rails, end to end
    kit.Add(MeshBuilder::Box({0.12f, 0.18f, T::kCabFront - T::kBedRear - 0.2f}, kIron),
            {side, 0.5f, (T::kCabFront + T::kBedRear) * 0.5f - 0.05f});
  for (const float z : {T::kFrontAxle, T::kRearAxle})
    kit.Add(MeshBuilder::Cylinder(0.06f, T::kWidth - 0.3f, 8, kIron), {0, T::kWheelRadius, z}, {0, 0, 90});
  AddCab(kit);
  AddBonnetAndFront(kit);
  // The exhaust along the right rail, out behind the rear wheel.
  kit.Add(MeshBuilder::Cylinder(0.04f, 2.4f, 8, kRust), {0.7f, 0.38f, -1.6f}, {90, 0, 0});
  return kit.Merge();
}

MeshPtr Bed() {
  MeshKit kit;
  const float length = T::kBedFront - T::kBedRear, mid = (T::kBedFront + T::kBedRear) * 0.5f, w = T::kWidth;
  kit.Add(MeshBuilder::Box({w, 0.12f, length}, kBedWood), {0, T::kBedTop - 0.06f, mid});
  for (float x = -w * 0.5f + 0.2f; x < w * 0.5f; x += 0.4f)  // the joints between the floor planks
    kit.Add(MeshBuilder::Box({0.02f, 0.01f, length}, kOldWood), {x, T::kBedTop + 0.005f, mid});
  // Slatted side boards between stake posts, a tall headboard against the cab, a low tailgate.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * (w * 0.5f - 0.03f);
    for (const float y : {0.12f, 0.32f})
      kit.Add(MeshBuilder::Box({0.05f, 0.14f, length}, y > 0.2f ? kOldWood : kBedWood), {x, T::kBedTop + y, mid});
    for (float z = T::kBedRear + 0.05f; z <= T::kBedFront; z += length / 3.0f - 0.03f)
      kit.Add(MeshBuilder::Box({0.07f, 0.48f, 0.07f}, kIron), {x, T::kBedTop + 0.2f, z});
    kit.Add(Arch(T::kWheelRadius + 0.04f, T::kWheelRadius + 0.12f, 0.34f, 0, 180, kIron),
            {side * (w * 0.5f - 0.16f), T::kWheelRadius, T::kRearAxle}, kSideways);
  }
  for (const float y : {0.1f, 0.3f, 0.5f})
    kit.Add(MeshBuilder::Box({w, 0.16f, 0.05f}, y > 0.4f ? kOldWood : kBedWood), {0, T::kBedTop + y, T::kBedFront - 0.03f});
  kit.Add(MeshBuilder::Box({w, 0.22f, 0.05f}, kBedWood), {0, T::kBedTop + 0.11f, T::kBedRear + 0.03f})
      .Add(MeshBuilder::Box({w + 0.05f, 0.1f, 0.1f}, kIron), {0, 0.55f, T::kBedRear + 0.02f})
      .Add(MeshBuilder::Box({0.5f, 0.06f, 0.02f}, kPrimer), {0, 0.4f, T::kBedRear - 0.02f});  // the plate
  return kit.Merge();
}

// A tyre round a pale hub with a cap and five studs off-centre, so that its turning shows.
MeshPtr Wheel() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(T::kWheelRadius, 0.3f, 16, kTyre), {0, 0, 0}, {0, 0, 90})
      .Add(MeshBuilder::Cylinder(0.24f, 0.32f, 12, kHub), {0, 0, 0}, {0, 0, 90})
      .Add(MeshBuilder::Cylinder(0.08f, 0.36f, 8, kChrome), {0, 0, 0}, {0, 0, 90});
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * math::kPi * static_cast<float>(i) / 5;
    kit.Add(MeshBuilder::Box({0.36f, 0.035f, 0.035f}, kIron), {0, std::sin(a) * 0.15f, std::cos(a) * 0.15f});
  }
  kit.Add(MeshBuilder::Box({0.31f, 0.1f, 0.05f}, kRust), {0, 0.19f, 0});  // a dent of rust on the rim
  return kit.Merge();
}

MeshPtr DoorPanel() {
  MeshKit kit;
  const float l = T::kDoorLength;
  kit.Add(MeshBuilder::Box({0.06f, 0.8f, l}, kPaint), {0, 0.25f, -l * 0.5f})
      .Add(MeshBuilder::Box({0.065f, 0.3f, l * 0.45f}, kPrimer), {0, 0.05f, -l * 0.35f})
      .Add(MeshBuilder::Box({0.07f, 0.4f, l * 0.8f}, kGlass), {0, 0.9f, -l * 0.5f})
      .Add(MeshBuilder::Box({0.05f, 0.04f, 0.18f}, kChrome), {-0.05f, 0.45f, -l + 0.18f});
  return kit.Merge();
}

void AddLamps(World& w, Transform* root) {
  const MaterialPtr lens = Glow({1.0f, 0.92f, 0.7f}, Vec4(1.0f, 0.95f, 0.8f, 1));
  const MeshPtr glass = MeshBuilder::Cylinder(0.12f, 0.02f, 14, Vec4(1));
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& lamp = Shown(w, side < 0 ? "HeadlampLeft" : "HeadlampRight", root, T::HeadlampAt(side) + Vec3(0, 0, 0.04f), glass, lens);
    lamp.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // The beam: warm, dipped a little to the road, reaching well into the fog.
    SceneObject& beam = w.CreateObject("Beam", root);
    beam.GetTransform().SetLocalPosition(T::HeadlampAt(side) + Vec3(0, 0, 0.1f));
    beam.GetTransform().SetLocalEulerAngles({7, side * 3.0f, 0});
    Light& l = beam.AddComponent<Light>(Light::Type::Spot);
    l.colour = Vec3(1.0f, 0.9f, 0.72f);
    std::tie(l.intensity, l.range, l.spotAngle, l.spotSoftness) = std::tuple(1.8f, 24.0f, 50.0f, 0.55f);
  }
  const MaterialPtr red = Glow({0.6f, 0.04f, 0.02f}, Vec4(0.8f, 0.1f, 0.05f, 1));
  const MeshPtr tail = MeshBuilder::Box({0.14f, 0.08f, 0.03f}, Vec4(1));
  for (const float side : {-1.0f, 1.0f})
    Shown(w, "TailLamp", root, {side * (T::kWidth * 0.5f - 0.15f), 0.72f, T::kBedRear - 0.04f}, tail, red);
}
}  // namespace

SceneObject& BuildTruck(World& w, Transform* parent) {
  SceneObject& truck = w.CreateObject("DeliveryTruck", parent);
  Transform* root = &truck.GetTransform();
  Shown(w, "Cab", root, Vec3(0), CabAndChassis());
  Shown(w, "Bed", root, Vec3(0), Bed());
  const MeshPtr wheel = Wheel();
  const float side = T::kWidth * 0.5f - 0.16f;
  Shown(w, "FrontLeftWheel", root, {-side, T::kWheelRadius, T::kFrontAxle}, wheel);
  Shown(w, "FrontRightWheel", root, {side, T::kWheelRadius, T::kFrontAxle}, wheel);
  Shown(w, "RearLeftWheel", root, {-side, T::kWheelRadius, T::kRearAxle}, wheel);
  Shown(w, "RearRightWheel", root, {side, T::kWheelRadius, T::kRearAxle}, wheel);
  SceneObject& hinge = w.CreateObject("DoorHinge", root);
  hinge.GetTransform().SetLocalPosition(T::HingeAt());
  Shown(w, "DoorPanel", &hinge.GetTransform(), Vec3(0), DoorPanel());
  AddLamps(w, root);
  return truck;
}

SceneObject& BuildLoadedBox(World& w, Transform* parent) {
  SceneObject& box = Shown(w, "LoadedBox", parent, Vec3(0), PideBoxShell());
  for (int i = 0; i < PideBoxShape::kSlots; ++i) Shown(w, "Pide", &box.GetTransform(), PideBoxShape::Slot(i), Pide());
  return box;
}

}  // namespace content::meshes
