#pragma once
// The delivery truck, facing +z, standing on y = 0: a red cab at the front, an open wooden bed
// behind it, four wheels ("FrontLeftWheel", ...) turning about x, and the driver's door on a
// hinge ("DoorHinge", on the cab's left side) that swings out. Sizes are for the builders that
// give it colliders and the bed's volume.
#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace content::meshes {

struct TruckShape {
  static constexpr float kWidth = 2.0f;
  static constexpr float kBedTop = 0.9f;       // the floor of the bed
  static constexpr float kBedFront = 0.7f;     // z of the bed's ends
  static constexpr float kBedRear = -2.6f;
  static constexpr float kCabFront = 2.5f;
  static constexpr float kCabTop = 2.3f;
  static constexpr float kWheelRadius = 0.4f;
  static engine::Vec3 HingeAt() { return {-kWidth * 0.5f - 0.02f, 0.85f, 2.25f}; }
  static constexpr float kDoorLength = 0.95f;  // back from the hinge
};

engine::SceneObject& BuildTruck(engine::World& world, engine::Transform* parent = nullptr);
// A bare box prop of a full pide box, as it rides on the bed.
engine::SceneObject& BuildLoadedBox(engine::World& world, engine::Transform* parent);

}  // namespace content::meshes
