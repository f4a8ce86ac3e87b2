#pragma once
// The delivery truck, a small old farm truck facing +z and standing on y = 0: a long bonnet with
// a barred grille and round lamps on its fenders, a cab in faded paint with rust at its edges,
// and an open wooden bed behind it. The origin is at the back of the cab, so whatever looks
// ahead from it (the driver's rays) starts ahead of anyone standing on the bed. Named parts for
// the builders: four wheels ("FrontLeftWheel", ...) turning about x, the driver's door on a hinge
// ("DoorHinge", on the cab's left side) that swings out, and the two headlamps ("HeadlampLeft",
// "HeadlampRight") whose lights shine down the road ahead.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace content::meshes {

struct TruckShape {
  static constexpr float kWidth = 2.0f;     // the bed, the widest part
  static constexpr float kCabWidth = 1.8f;
  static constexpr float kBedTop = 0.9f;    // the floor of the bed
  static constexpr float kBedFront = -0.1f; // z of the bed's ends
  static constexpr float kBedRear = -3.3f;
  static constexpr float kCabBack = 0.0f;
  static constexpr float kCabLength = 1.3f; // the cab proper; the bonnet runs on ahead of it
  static constexpr float kBonnetTop = 1.4f;
  static constexpr float kCabFront = 2.75f; // the front bumper
  static constexpr float kCabTop = 2.2f;
  static constexpr float kWheelRadius = 0.42f;
  static constexpr float kFrontAxle = 1.95f, kRearAxle = -2.35f;
  static engine::Vec3 HingeAt() { return {-kCabWidth * 0.5f - 0.02f, 0.85f, 1.15f}; }
  static constexpr float kDoorLength = 0.95f;  // back from the hinge
  static engine::Vec3 HeadlampAt(float side) { return {side * 0.74f, 1.05f, 2.42f}; }

  // The solid body in boxes of the truck's own space: the cab, the bonnet, the bed up to its floor.
  struct Solid {
    engine::Vec3 centre, size;
  };
  static std::array<Solid, 3> Solids() {
    const float bonnetLength = kCabFront - kCabLength, bedLength = kBedFront - kBedRear;
    return {{{{0, kCabTop * 0.5f, kCabLength * 0.5f}, {kCabWidth, kCabTop, kCabLength}},
             {{0, kBonnetTop * 0.5f, kCabLength + bonnetLength * 0.5f}, {kCabWidth, kBonnetTop, bonnetLength}},
             {{0, kBedTop * 0.5f, (kBedFront + kBedRear) * 0.5f}, {kWidth, kBedTop, bedLength}}}};
  }
};

engine::SceneObject& BuildTruck(engine::World& world, engine::Transform* parent = nullptr);
// A bare box prop of a full pide box, as it rides on the bed.
engine::SceneObject& BuildLoadedBox(engine::World& world, engine::Transform* parent);

}  // namespace content::meshes
