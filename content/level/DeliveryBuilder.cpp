/*
 * Assembles the delivery truck at its stop and hands it over to be driven. The model comes first,
 * and the rest is hung on it: solid boxes on the cab and bed, the door's collider and sounds on
 * its hinge, and a trigger volume over the bed with its box props, counter, sounds and arrow.
 * These parts are placed relative to the truck or one of its parts, so they follow when its
 * transform moves. The controllers are given references to what they work with here, while
 * building.
 */
#include "content/level/DeliveryBuilder.h"

#include "content/level/CounterPanel.h"
#include "engine/ui/Label.h"
#include "game/kitchen/IngredientManager.h"
#include "content/level/KitchenMotions.h"
#include "content/level/TruckDriveBuilder.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/MeshKit.h"
#include "content/meshes/TruckModel.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Layers.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/delivery/TruckDoorController.h"
#include "game/kitchen/KitchenSupport.h"

namespace content {
using namespace engine;
using T = meshes::TruckShape;

namespace {

constexpr float kBedLength = T::kBedFront - T::kBedRear;
constexpr float kBedMiddle = (T::kBedFront + T::kBedRear) * 0.5f;

// Gives physics and navigation the same box, so that what stops a body and what paths lead round
// cannot drift apart. Size and centre are in the object's own space.
void Solidify(SceneObject& o, const Vec3& size, const Vec3& centre) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetCentre(centre);
  NavObstacle& obstacle = o.AddComponent<NavObstacle>();
  obstacle.size = size;
  obstacle.center = centre;
}

// A yellow arrow pointing down at the bed.
MeshPtr Arrow() {
  const Vec4 yellow(1.0f, 0.85f, 0.2f, 1);
  meshes::MeshKit kit;
  // The half turn about x tips the cone over so that its point faces down, with the shaft above
  // it.
  kit.Add(MeshBuilder::Cone(0.22f, 0.35f, 8, yellow), {0, 0.17f, 0}, {180, 0, 0})
      .Add(MeshBuilder::Box({0.12f, 0.4f, 0.12f}, yellow), {0, 0.55f, 0});
  return kit.Merge();
}

void BuildDoor(SceneObject& truck) {
  Transform* hinge = truck.GetTransform().Find("DoorHinge");
  // A truck model with no "DoorHinge" is still built, only without a door that can be used.
  if (!hinge) return;
  SceneObject& door = hinge->Object();
  BoxCollider& panel = door.AddComponent<BoxCollider>();
  panel.SetSize({0.12f, 1.2f, T::kDoorLength});
  // The hinge is the object's origin, so the box is pushed back by half the door's length: it runs
  // from the hinge to the door's far edge and swings with it.
  panel.SetCentre({0, 0.45f, -T::kDoorLength * 0.5f});
  door.AddComponent<OutlineHighlight>().SetEnabled(false);
  game::TruckDoorController& c = door.AddComponent<game::TruckDoorController>();
  c.animator = Ref<Animator>(&door.AddComponent<Animator>(TruckDoorMotion()));
  AudioSource& s = game::kitchen::AddPositionalSource(door);
  s.maxDistance = 15.0f;
  c.audioSource = Ref<AudioSource>(&s);
  c.openSound = SoundBank::Get("door_open");
  c.closeSound = SoundBank::Get("door_close");
}

void BuildBed(World& w, SceneObject& truck) {
  Transform* root = &truck.GetTransform();
  // The volume over the bed, a little beyond its back and sides, down to the ground: a box let go
  // by someone standing at the truck lands in it.
  SceneObject& bed = w.CreateObject("TruckBed", root);
  // Keeps this large unseen box from catching rays meant for the door or for things behind it.
  bed.SetLayer(Layers::NameToLayer(PhysicsWorld::kIgnoreRaycastLayer));
  BoxCollider& volume = bed.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize({T::kWidth + 0.8f, 2.0f, kBedLength + 0.6f});
  // The box is 0.6 m longer than the bed and moved back by half of that, so its front stays level
  // with the bed's front and the whole 0.6 m lies behind the rear. Two metres high and centred at
  // 1, it reaches down to the truck's origin.
  volume.SetCentre({0, 1.0f, kBedMiddle - 0.3f});
  game::PickupBedTrigger& taker = bed.AddComponent<game::PickupBedTrigger>();
  // The props stand at x = -0.6, 0 and 0.6. Their number matches the 3 asked for by the "Boxes"
  // counter below, so change the two together.
  for (int i = 0; i < 3; ++i) {
    SceneObject& prop = meshes::BuildLoadedBox(w, root);
    prop.GetTransform().SetLocalPosition({-0.6f + 0.6f * static_cast<float>(i), T::kBedTop, kBedMiddle - 0.3f});
    taker.boxSlots.emplace_back(&prop);
  }
  taker.ingredientManager = Ref<game::IngredientManager>(
      &BuildCounterPanel(w, root, {0, T::kCabTop + 0.6f, T::kBedFront}, {{"Boxes", 3}}));
  taker.smokePrefab = "DeliverySmoke";
  // This source is on the truck and the door has another on its hinge, so the two keep separate
  // ranges (20 and 15 m).
  AudioSource& main = game::kitchen::AddPositionalSource(truck);
  main.maxDistance = 20.0f;
  taker.mainAudioSource = Ref<AudioSource>(&main);
  taker.mainClip = SoundBank::Get("delivery_arrive");
  taker.secondClip = SoundBank::Get("money_gain");
  SceneObject& indicator = w.CreateObject("BedIndicator", root);
  indicator.GetTransform().SetLocalPosition({0, T::kBedTop + 1.6f, kBedMiddle});
  // The arrow's mesh is on a child of the animated object, and the trigger gets a reference to
  // each.
  SceneObject& arrow = w.CreateObject("Arrow", &indicator.GetTransform());
  MeshRenderer& look = arrow.AddComponent<MeshRenderer>(Arrow(), meshes::Glow({0.9f, 0.7f, 0.1f}, Vec4(1.0f, 0.85f, 0.2f, 1)));
  taker.indicatorAnimator = Ref<Animator>(&indicator.AddComponent<Animator>(IndicatorBob()));
  taker.indicatorMesh = Ref<MeshRenderer>(&look);
}

}  // namespace

void BuildDelivery(LevelContext& level) {
  World& w = level.world;
  const LevelPlace& stop = LevelMap::Get("TruckStop");
  SceneObject& truck = meshes::BuildTruck(w);
  truck.GetTransform().SetPositionAndRotation(level.Ground(stop.at), math::FromEuler({0, stop.yaw, 0}));
  // It drives by its transform, its parts plain colliders: a kinematic body would have the
  // physics step test it against the ground under it on every step it moves, for nothing (the
  // people it meets are looked after by its guard, TruckDriveBuilder).
  const auto solids = T::Solids();
  // The order of Solids() matters: the last box belongs to the bed, the ones before it to the cab.
  // The list must hold at least the bed's box, since back() is read for it.
  if (Transform* cab = truck.GetTransform().Find("Cab"))
    for (size_t i = 0; i + 1 < solids.size(); ++i) Solidify(cab->Object(), solids[i].size, solids[i].centre);
  if (Transform* bed = truck.GetTransform().Find("Bed")) Solidify(bed->Object(), solids.back().size, solids.back().centre);
  BuildDoor(truck);
  BuildBed(w, truck);
  DriveTheTruck(level, truck);
}

}  // namespace content
