/*
 * Sets up a workbench with a shed round it, a trigger volume over its top that takes parts, and a
 * spawner that supplies them. The trigger component is the hub: the sounds, sparks, counters,
 * floating marker and finished detector are built round it and handed over as references. The
 * detector is created from a template at build time and kept inactive, so the templates must be
 * registered before the station is built. The spawner takes its kinds and amounts from the trigger
 * component's own list of parts.
 */
#include "content/level/AssemblyBuilder.h"

#include "content/level/CounterPanel.h"
#include "content/level/KitchenMotions.h"
#include "content/level/Solids.h"
#include "content/level/ToolItems.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/FarmerModel.h"
#include "content/meshes/PartMeshes.h"
#include "content/meshes/Surfaces.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/ItemSpawner.h"

namespace content {
using namespace engine;

namespace {

const Vec4 kShedWood(0.38f, 0.27f, 0.17f, 1), kShedRoof(0.3f, 0.26f, 0.22f, 1);

// Walls on three sides and a roof; the open side faces the way the bench does (its +z).
void BuildShed(LevelContext& level, Transform* station) {
  // The shed takes the bench's place and rotation, so the offsets below are in the bench's own
  // frame.
  World& w = level.world;
  SceneObject& shed = w.CreateObject("AssemblyShed");
  shed.GetTransform().SetPositionAndRotation(station->Position(), station->Rotation());
  Transform* s = &shed.GetTransform();
  const float yaw = math::ToEuler(station->Rotation()).y;
  // SolidBox is given a world position and a yaw, so the offset is first turned into world space.
  // With the station at (10, 0, 5) and no yaw, the back wall's offset (0, 1.3, -1.6) puts its
  // centre at (10, 1.3, 3.4).
  const auto wall = [&](const char* name, const Vec3& at, const Vec3& size) {
    SolidBox(w, name, s->TransformPoint(at), size, kShedWood, kGroundWood, yaw, s);
  };
  // The walls are centred at half their 2.6 height, so they stand on the station's level. The back
  // is 5.6 wide and ends at -2.8 and 2.8, where the side walls stand; these run from -1.6, the
  // back wall's line, to 1.6.
  wall("ShedBack", {0, 1.3f, -1.6f}, {5.6f, 2.6f, 0.15f});
  wall("ShedLeft", {-2.8f, 1.3f, 0.0f}, {0.15f, 2.6f, 3.2f});
  wall("ShedRight", {2.8f, 1.3f, 0.0f}, {0.15f, 2.6f, 3.2f});
  SceneObject& roof = w.CreateObject("ShedRoof", s);
  roof.GetTransform().SetLocalPosition({0, 2.75f, 0.1f});
  roof.GetTransform().SetLocalEulerAngles({-8, 0, 0});
  // Drawn but given no collider, unlike the walls.
  roof.AddComponent<MeshRenderer>(MeshBuilder::Box({6.0f, 0.12f, 3.8f}, kShedRoof), Material::Make(Vec4(1)));
  // A lantern under the roof lights the bench.
  SceneObject& lamp = w.CreateObject("ShedLantern", s);
  lamp.GetTransform().SetLocalPosition({0.9f, 2.35f, 0.2f});
  lamp.AddComponent<MeshRenderer>(meshes::Lantern(), meshes::Glow({1.0f, 0.65f, 0.3f}, Vec4(1.0f, 0.8f, 0.45f, 1)));
}

// A yellow diamond turning over the bench while the player carries a part.
void BuildIndicator(World& w, game::AssemblyTrigger& station) {
  // The animator goes on the outer object and the mesh on a child, so the mesh can be switched off
  // by itself while the animated object stays active.
  SceneObject& indicator = w.CreateObject("AssemblyIndicator", &station.GetTransform());
  indicator.GetTransform().SetLocalPosition({0, 1.6f, 0});
  SceneObject& arrow = w.CreateObject("Arrow", &indicator.GetTransform());
  // Stretches the coarse sphere below, whose few segments give it flat faces, into a tall diamond.
  arrow.GetTransform().SetLocalScale({1, 1.6f, 1});
  arrow.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.14f, 2, 4, Vec4(1.0f, 0.85f, 0.2f, 1)),
                                   meshes::Glow({0.9f, 0.7f, 0.1f}, Vec4(1)));
  station.indicatorAnimator = Ref<Animator>(&indicator.AddComponent<Animator>(IndicatorBob()));
  station.indicatorMesh = Ref<SceneObject>(&arrow);
}

void BuildStation(LevelContext& level) {
  World& w = level.world;
  const LevelPlace& place = LevelMap::Get("AssemblyStation");
  const Vec3 at = level.Ground(place.at);
  const float yaw = place.yaw;
  SceneObject& bench = Solid(w, "AssemblyBench", meshes::Workbench(), at, {1.6f, meshes::kBenchHeight, 0.8f}, kGroundWood, yaw);
  // The box is raised by half the bench's height because the bench's origin is at its foot;
  // centred on the origin, its lower half would be under the ground.
  bench.GetComponent<BoxCollider>()->SetCentre({0, meshes::kBenchHeight * 0.5f, 0});
  BuildShed(level, &bench.GetTransform());

  // The station is the volume over the bench's top: parts are used on it or thrown into it.
  SceneObject& station = w.CreateObject("AssemblyStation");
  // The volume is 0.6 high and its centre is 0.3 above the bench, so its underside lies exactly on
  // the bench's top. A change to either number needs the other changed too.
  station.GetTransform().SetPositionAndRotation(at + Vec3(0, meshes::kBenchHeight + 0.3f, 0), math::FromEuler({0, yaw, 0}));
  BoxCollider& volume = station.AddComponent<BoxCollider>();
  volume.SetSize({1.6f, 0.6f, 0.8f});
  // A trigger reports what enters without blocking it, so a thrown part can pass into the volume
  // instead of bouncing off.
  volume.SetTrigger(true);
  auto& assembly = station.AddComponent<game::AssemblyTrigger>();
  AudioSource& sound = station.AddComponent<AudioSource>();
  assembly.mainAudioSource = Ref<AudioSource>(&sound);
  assembly.addItemClip = SoundBank::Get("station_item_added");
  assembly.finalClip = SoundBank::Get("station_complete");
  assembly.smokePrefab = "DeliverySmoke";
  BuildIndicator(w, assembly);
  // These names and amounts, six parts in all, are written out by hand, while BuildPartSpawner
  // reads the trigger component's list. If that list changes, this one must be changed with it or
  // the panel will show the wrong parts.
  assembly.ingredientManager = Ref<game::IngredientManager>(&BuildCounterPanel(
      w, &station.GetTransform(), {0, 0.9f, 0},
      {{"Metal Things", 3}, {"Wire Spool", 1}, {"Battery Pack", 1}, {"Electronic Card", 1}}));
  ParticleEffect& sparks = station.AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  sparks.burstCount = 40;
  sparks.duration = 0.6f;
  sparks.startSpeed = {1.0f, 2.5f};
  sparks.spreadAngle = 70;
  sparks.gravity = {0, -4.0f, 0};
  assembly.finalParticles = Ref<ParticleEffect>(&sparks);

  // What the parts become: the metal detector, lying on the bench until the station is done.
  if (SceneObject* detector = w.Instantiate(kDetectorTemplate, at + Vec3(0, meshes::kBenchHeight + 0.02f, 0),
                                            math::FromEuler({0, yaw + 90, 0}))) {
    if (RigidBody* body = detector->GetComponent<RigidBody>()) body->SetKinematic(true);  // rests on the bench until taken
    // Switched off once it is set up; the reference below lets the station switch it on at
    // completion. If the template cannot be instantiated, this block is skipped and the station is
    // left without a finished object.
    detector->SetActive(false);
    assembly.finalObjectToActivate = Ref<SceneObject>(detector);
  }
}

// Turns each place of the part kind into a spawn point and each kind of part into an entry to
// spawn. The amount is exactly what the station needs, with no spares, so a part lost for good
// would leave the station short.
void BuildPartSpawner(LevelContext& level) {
  World& w = level.world;
  SceneObject& o = w.CreateObject("PartSpawner");
  game::ItemSpawner& spawner = o.AddComponent<game::ItemSpawner>();
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::PartSpawn)) {
    SceneObject& point = w.CreateObject(p->name, &o.GetTransform());
    // Lifted 0.05 off the ground so that parts do not start level with the surface.
    point.GetTransform().SetPosition(level.Ground(p->at) + Vec3(0, 0.05f, 0));
    spawner.spawnPoints.emplace_back(&point);
  }
  for (const game::AssemblyTrigger::PartKind& kind : game::AssemblyTrigger::kParts)
    spawner.spawnableItems.push_back({.prefab = kind.kind, .spawnCount = kind.needed, .customName = kind.kind, .fixedRotation = {0, 35, 0}});
}

}  // namespace

void BuildAssembly(LevelContext& level) {
  // Comes first because BuildStation instantiates the detector from its template.
  RegisterToolItemTemplates();
  BuildStation(level);
  BuildPartSpawner(level);
}

}  // namespace content
