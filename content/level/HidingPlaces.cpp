#include "content/level/HidingPlaces.h"

#include <memory>

#include "content/level/PropPlacing.h"
#include "content/level/Solids.h"
#include "content/meshes/HayBaleMesh.h"
#include "content/meshes/ShelterModel.h"
#include "content/meshes/WardrobeModel.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/OutlineHighlight.h"
#include "game/delivery/TruckDoorController.h"
#include "game/interaction/UseRelay.h"

namespace content {
using namespace engine;
using meshes::BoxPart;
using meshes::kHayBaleSize;
using W = meshes::WardrobeShape;

namespace {

constexpr float kFloorBoards = 0.1f;  // the farmhouse's floor over the ground

void BuildHayBales(LevelContext& level) {
  World& w = level.world;
  const LevelPlace& bales = LevelMap::Get("HayBales");
  const Vec3 ground = level.Ground(bales.at);
  const Quat turn = math::FromEuler({0, bales.yaw, 0});
  SceneObject& wall = w.CreateObject("HayBales");
  wall.GetTransform().SetPosition(ground);
  const MeshPtr bale = meshes::HayBale();
  // Three along and two high, one more on top: 1.65 m of straw.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < (row < 2 ? 3 : 1); ++i) {
      const float along = row < 2 ? (static_cast<float>(i) - 1.0f) * (kHayBaleSize.x + 0.02f) : 0.3f;
      const Vec3 local(along, kHayBaleSize.y * (0.5f + static_cast<float>(row)), 0);
      Solid(w, "HayBale", bale, ground + turn * local, kHayBaleSize, "Untagged", bales.yaw, &wall.GetTransform());
    }
}

// The part of a built model that is bumped into: a box under `parent`, tagged as its ground
// kind when it is one, and walked round when `walk` says so.
SceneObject& Boards(World& w, Transform& parent, const BoxPart& part, Walk walk) {
  SceneObject& o = w.CreateObject(part.name, &parent);
  o.GetTransform().SetLocalPosition(part.centre);
  if (part.floor) o.SetTag(part.floor);
  o.AddComponent<BoxCollider>().SetSize(part.size);
  if (walk == Walk::Around) o.AddComponent<NavObstacle>().size = part.size;
  return o;
}

// Both doors swing out together on "Open" and back on "Close".
std::shared_ptr<const AnimatorController> WardrobeDoorsMotion() {
  const Vec3 shut(0), left(0, W::kOpenDegrees, 0), right(0, -W::kOpenDegrees, 0);
  auto closed = std::make_shared<AnimationClip>("DoorsClosed");
  closed->Rotation(meshes::kWardrobeDoors[0], {{0, shut}}).Rotation(meshes::kWardrobeDoors[1], {{0, shut}});
  auto open = std::make_shared<AnimationClip>("DoorsOpen");
  open->Rotation(meshes::kWardrobeDoors[0], {{0, shut}, {0.5f, left}})
      .Rotation(meshes::kWardrobeDoors[1], {{0, shut}, {0.55f, right}});
  auto close = std::make_shared<AnimationClip>("DoorsClose");
  close->Rotation(meshes::kWardrobeDoors[0], {{0, left}, {0.45f, shut}})
      .Rotation(meshes::kWardrobeDoors[1], {{0, right}, {0.4f, shut}});
  auto c = std::make_shared<AnimatorController>("WardrobeDoors");
  c->AddState(closed->name, closed);
  for (const auto& [trigger, clip] : {std::pair{"Open", open}, std::pair{"Close", close}}) {
    c->AddTrigger(trigger);
    c->AddState(clip->name, clip);
    c->AddAnyStateTransition(clip->name, {When::Trigger(trigger)});
  }
  return c;
}

// The wardrobe in the farmhouse: its boards are solid, its floor is stood on, the whole of it
// is kept off the navigation mesh (the monster never walks in), and a use of either door
// swings both. Shut, the doors stand between a player inside and the monster's eyes.
void BuildWardrobe(LevelContext& level) {
  World& w = level.world;
  SceneObject& wardrobe = meshes::BuildWardrobe(w);
  if (SceneObject* house = w.Find("Farmhouse")) wardrobe.GetTransform().SetParent(&house->GetTransform(), false);
  StandOn(level, wardrobe, LevelMap::Get("Wardrobe"), kFloorBoards);
  Transform& root = wardrobe.GetTransform();
  for (const BoxPart& board : meshes::WardrobeBoards()) Boards(w, root, board, Walk::On);
  NavObstacle& keepOut = wardrobe.AddComponent<NavObstacle>();
  keepOut.size = {W::kWidth, W::kHeight, W::kDepth};
  keepOut.center = {0, W::kHeight * 0.5f, 0};

  game::TruckDoorController& doors = wardrobe.AddComponent<game::TruckDoorController>();
  doors.animator = Ref<Animator>(&wardrobe.AddComponent<Animator>(WardrobeDoorsMotion()));
  AudioSource& creak = AddPositionalSource(wardrobe, 10.0f);
  creak.pitch = 1.25f;  // a lighter door than the truck's
  doors.audioSource = Ref<AudioSource>(&creak);
  doors.openSound = SoundBank::Get("door_open");
  doors.closeSound = SoundBank::Get("door_close");
  for (bool left : {true, false}) {
    Transform* hinge = root.Find(meshes::kWardrobeDoors[left ? 0 : 1]);
    if (!hinge) continue;
    SceneObject& leaf = hinge->Object();
    BoxCollider& panel = leaf.AddComponent<BoxCollider>();
    panel.SetSize({W::kLeafWidth, W::kLeafHeight, W::kLeafThickness});
    panel.SetCentre({(left ? -0.5f : 0.5f) * W::kLeafWidth, W::kLeafHeight * 0.5f, W::kLeafThickness * 0.5f});
    leaf.AddComponent<OutlineHighlight>().SetEnabled(false);
    leaf.AddComponent<game::UseRelay>().target = Ref<game::IInteractable>(&doors);
  }
}

// The shelter beside the truck stop: its plank wall and crates between the road and whoever
// stands under its roof.
void BuildShelter(LevelContext& level) {
  World& w = level.world;
  SceneObject& shelter = meshes::BuildShelter(w);
  StandOn(level, shelter, LevelMap::Get("TruckShelter"));
  Transform& root = shelter.GetTransform();
  for (const BoxPart& part : meshes::ShelterSolids()) Boards(w, root, part, Walk::Around);
  // The roof is high enough to walk under; it only stops what is thrown onto it.
  if (Transform* roof = root.Find("Roof"))
    roof->Object().AddComponent<BoxCollider>().SetSize(meshes::ShelterShape::kRoofSize);
}

}  // namespace

void BuildHidingPlaces(LevelContext& level) {
  BuildHayBales(level);
  BuildWardrobe(level);
  BuildShelter(level);
}

}  // namespace content
