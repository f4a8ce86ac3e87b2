#include "content/meshes/TruckModel.h"

#include "content/meshes/KitchenMeshes.h"
#include "content/meshes/MeshKit.h"
#include "content/meshes/StationMeshes.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kPaint(0.62f, 0.12f, 0.1f, 1), kGlass(0.12f, 0.16f, 0.22f, 1), kTyre(0.08f, 0.08f, 0.08f, 1);
const Vec4 kBedWood(0.5f, 0.36f, 0.22f, 1), kChrome(0.7f, 0.7f, 0.72f, 1);

SceneObject& Shown(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Make(Vec4(1)));
  return o;
}

MeshPtr CabAndChassis() {
  using T = TruckShape;
  MeshKit kit;
  const float cabBack = T::kBedFront + 0.1f, cabLength = T::kCabFront - cabBack;
  kit.Add(MeshBuilder::Box({T::kWidth - 0.2f, 0.25f, T::kCabFront - T::kBedRear}, Vec4(0.15f, 0.15f, 0.15f, 1)),
          {0, 0.6f, (T::kCabFront + T::kBedRear) * 0.5f})
      .Add(MeshBuilder::Box({T::kWidth, 0.8f, cabLength}, kPaint), {0, 1.1f, cabBack + cabLength * 0.5f})
      .Add(MeshBuilder::Box({T::kWidth, 0.8f, cabLength * 0.7f}, kPaint), {0, 1.9f, cabBack + cabLength * 0.35f})
      // The windscreen and the side windows above the door.
      .Add(MeshBuilder::Box({T::kWidth - 0.2f, 0.55f, 0.05f}, kGlass), {0, 1.95f, cabBack + cabLength * 0.7f + 0.01f}, {-20, 0, 0})
      .Add(MeshBuilder::Box({T::kWidth + 0.02f, 0.45f, cabLength * 0.45f}, kGlass), {0, 1.95f, cabBack + cabLength * 0.35f})
      // Bonnet front: grille, lamps and bumper.
      .Add(MeshBuilder::Box({T::kWidth - 0.5f, 0.4f, 0.04f}, Vec4(0.2f, 0.2f, 0.2f, 1)), {0, 1.1f, T::kCabFront + 0.01f})
      .Add(MeshBuilder::Box({T::kWidth + 0.1f, 0.15f, 0.15f}, kChrome), {0, 0.65f, T::kCabFront + 0.05f})
      .Add(MeshBuilder::Cylinder(0.11f, 0.05f, 8, Vec4(1.0f, 0.95f, 0.75f, 1)), {-0.75f, 1.2f, T::kCabFront + 0.02f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.11f, 0.05f, 8, Vec4(1.0f, 0.95f, 0.75f, 1)), {0.75f, 1.2f, T::kCabFront + 0.02f}, {90, 0, 0});
  return kit.Merge();
}

MeshPtr Bed() {
  using T = TruckShape;
  MeshKit kit;
  const float length = T::kBedFront - T::kBedRear, mid = (T::kBedFront + T::kBedRear) * 0.5f;
  kit.Add(MeshBuilder::Box({T::kWidth, 0.12f, length}, kBedWood), {0, T::kBedTop - 0.06f, mid});
  // Low side boards, a headboard against the cab and a lip at the open back.
  for (float x : {-1.0f, 1.0f})
    kit.Add(MeshBuilder::Box({0.06f, 0.28f, length}, kPaint), {x * (T::kWidth * 0.5f - 0.03f), T::kBedTop + 0.14f, mid});
  kit.Add(MeshBuilder::Box({T::kWidth, 0.6f, 0.06f}, kPaint), {0, T::kBedTop + 0.3f, T::kBedFront - 0.03f})
      .Add(MeshBuilder::Box({T::kWidth, 0.1f, 0.06f}, kPaint), {0, T::kBedTop + 0.05f, T::kBedRear + 0.03f});
  for (float z = T::kBedRear + 0.4f; z < T::kBedFront; z += 0.6f)
    kit.Add(MeshBuilder::Box({T::kWidth - 0.1f, 0.01f, 0.04f}, Vec4(0.4f, 0.28f, 0.17f, 1)), {0, T::kBedTop + 0.005f, z});
  return kit.Merge();
}

MeshPtr Wheel() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(TruckShape::kWheelRadius, 0.3f, 12, kTyre), {0, 0, 0}, {0, 0, 90})
      .Add(MeshBuilder::Cylinder(0.2f, 0.32f, 8, kChrome), {0, 0, 0}, {0, 0, 90});
  return kit.Merge();
}

MeshPtr DoorPanel() {
  using T = TruckShape;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({0.06f, 0.8f, T::kDoorLength}, kPaint), {0, 0.25f, -T::kDoorLength * 0.5f})
      .Add(MeshBuilder::Box({0.07f, 0.4f, T::kDoorLength * 0.8f}, kGlass), {0, 0.9f, -T::kDoorLength * 0.5f})
      .Add(MeshBuilder::Box({0.05f, 0.04f, 0.18f}, kChrome), {-0.05f, 0.45f, -T::kDoorLength + 0.18f});
  return kit.Merge();
}
}  // namespace

SceneObject& BuildTruck(World& w, Transform* parent) {
  using T = TruckShape;
  SceneObject& truck = w.CreateObject("DeliveryTruck", parent);
  Transform* root = &truck.GetTransform();
  Shown(w, "Cab", root, Vec3(0), CabAndChassis());
  Shown(w, "Bed", root, Vec3(0), Bed());
  const MeshPtr wheel = Wheel();
  const float front = T::kCabFront - 0.7f, rear = T::kBedRear + 0.8f, side = T::kWidth * 0.5f - 0.1f;
  Shown(w, "FrontLeftWheel", root, {-side, T::kWheelRadius, front}, wheel);
  Shown(w, "FrontRightWheel", root, {side, T::kWheelRadius, front}, wheel);
  Shown(w, "RearLeftWheel", root, {-side, T::kWheelRadius, rear}, wheel);
  Shown(w, "RearRightWheel", root, {side, T::kWheelRadius, rear}, wheel);
  SceneObject& hinge = w.CreateObject("DoorHinge", root);
  hinge.GetTransform().SetLocalPosition(T::HingeAt());
  Shown(w, "DoorPanel", &hinge.GetTransform(), Vec3(0), DoorPanel());
  return truck;
}

SceneObject& BuildLoadedBox(World& w, Transform* parent) {
  SceneObject& box = Shown(w, "LoadedBox", parent, Vec3(0), PideBoxShell());
  for (int i = 0; i < PideBoxShape::kSlots; ++i) Shown(w, "Pide", &box.GetTransform(), PideBoxShape::Slot(i), Pide());
  return box;
}

}  // namespace content::meshes
