#include "content/level/TreasureBuilder.h"

#include <string>

#include "content/level/CounterPanel.h"
#include "content/level/ToolItems.h"
#include "content/level/ToolMotions.h"
#include "content/meshes/PartMeshes.h"
#include "content/meshes/ToolModels.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"
#include "game/kitchen/IngredientManager.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/PlayerController.h"
#include "game/tools/TerrainDigSystem.h"
#include "game/tools/TreasureBox.h"
#include "game/tools/TreasureSpawner.h"

namespace content {
using namespace engine;

namespace {
using C = meshes::ChestShape;
constexpr float kSunk = C::kHeight + kChestBuriedBy;  // from the ground down to the chest's floor
constexpr const char* kDiggableTag = "Diggable";

// The chest, usable once, with the statue lying in it; its lid opens with a burst of gold.
SceneObject& BuildChest(World& w, Transform* treasure) {
  const meshes::ChestLook look = meshes::BuildChestLook(w, treasure);
  SceneObject& chest = *look.root;
  chest.SetName("TreasureChest");
  BoxCollider& box = chest.AddComponent<BoxCollider>();
  box.SetSize({C::kWidth, C::kHeight, C::kDepth});
  box.SetCentre({0, C::kHeight * 0.5f, 0});
  chest.AddComponent<OutlineHighlight>().SetEnabled(false);
  auto& opening = chest.AddComponent<game::TreasureBox>();
  opening.animator = Ref<Animator>(&chest.AddComponent<Animator>(ChestMotion()));
  opening.audioSource = Ref<AudioSource>(&chest.AddComponent<AudioSource>());
  opening.openSound = SoundBank::Get("chest_open");
  ParticleEffect& gold = chest.AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  gold.burstCount = 30;
  gold.duration = 0.8f;
  gold.startSpeed = {0.5f, 1.5f};
  gold.startColour = Vec4(1.0f, 0.85f, 0.35f, 1);
  gold.gravity = {0, -1.5f, 0};
  opening.openEffect = Ref<ParticleEffect>(&gold);

  if (SceneObject* statue = w.Instantiate(kStatueTemplate, Vec3(0), Quat(1, 0, 0, 0))) {
    statue->GetTransform().SetParent(&chest.GetTransform(), false);
    statue->GetTransform().SetLocalPosition({0, 0.01f, 0.02f});
    if (RigidBody* body = statue->GetComponent<RigidBody>()) body->SetKinematic(true);  // lies in the chest until taken
  }
  return chest;
}

// The light over the spot, shown once it is found, with the digs still needed floating in it.
game::IngredientManager& BuildMarker(World& w, game::TreasureSpawner& spawner, Transform* treasure, int digs) {
  SceneObject& marker = w.CreateObject("TreasureMarker", treasure);
  marker.GetTransform().SetLocalPosition({0, kSunk, 0});
  meshes::BuildMarkerLook(w, &marker.GetTransform());
  spawner.markerObject = Ref<SceneObject>(&marker);
  return BuildCounterPanel(w, &marker.GetTransform(), {0, 1.9f, 0}, {{"Dig", digs}});
}

void MakeGroundDiggable(LevelContext& level) {
  level.terrain->SetTag(kDiggableTag);
  // A dug pit's steep sides show bare earth; the gentle hills stay grass.
  if (auto* look = level.terrain->GetComponent<TerrainRenderer>()) {
    look->slopeStart = 0.12f;
    look->slopeFull = 0.3f;
  }
  // Still grass underfoot, for the player and for the monster.
  level.Made<game::PlayerController>("Player").footstepDataList.push_back({kDiggableTag, SoundBank::Family("footstep_grass")});
  if (auto* monster = level.world.FindObjectOfType<game::BazuBazuAI>())
    monster->footstepData.push_back({kDiggableTag, SoundBank::Family("monster_step_grass")});
}

}  // namespace

void BuildTreasure(LevelContext& level) {
  World& w = level.world;
  SceneObject& o = w.CreateObject("TreasureSpawner");
  auto& spawner = o.AddComponent<game::TreasureSpawner>();
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::Treasure)) {
    SceneObject& spot = w.CreateObject(std::string(p->name) + "Spot", &o.GetTransform());
    spot.GetTransform().SetPositionAndRotation(level.Ground(p->at) - Vec3(0, kSunk, 0), math::FromEuler({0, p->yaw, 0}));
    spawner.spawnPoints.emplace_back(&spot);
  }
  SceneObject& treasure = w.CreateObject("Treasure");
  treasure.GetTransform().SetPosition(spawner.spawnPoints.front()->GetTransform().Position());
  spawner.treasureObject = Ref<SceneObject>(&treasure);
  BuildChest(w, &treasure.GetTransform());

  // The ground is dug where the crosshair meets it; digs count down over the found spot.
  SceneObject& digger = w.CreateObject("TerrainDigger");
  auto& digging = digger.AddComponent<game::TerrainDigSystem>();
  digging.terrain = Ref<Terrain>(level.terrain->GetComponent<Terrain>());
  digging.digDepth = kDigDepth;
  digging.digRadius = kDigRadius;
  digging.IngredientManager = Ref<game::IngredientManager>(&BuildMarker(w, spawner, &treasure.GetTransform(), digging.digLimit));
  MakeGroundDiggable(level);
}

}  // namespace content
