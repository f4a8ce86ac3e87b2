/*
 * Places a coop and a few hens under one yard object. The coop is merged into one mesh and made
 * solid; a hen is a model given a navigation agent, an animator, a voice and the AI component that
 * uses them. A single index runs through a hen's making and sets her colouring, name, heading,
 * cluck and starting place. Heights come from the level's ground, so the map need only give places
 * on the plane.
 */
#include "content/level/ChickenBuilder.h"

#include "content/level/KitchenMotions.h"
#include "content/level/Solids.h"
#include "content/meshes/ChickenModel.h"
#include "content/meshes/MeshKit.h"
#include "content/meshes/Surfaces.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "game/kitchen/ChickenAI.h"
#include "game/kitchen/KitchenSupport.h"

namespace content {
using namespace engine;

namespace {

// The count also sets the range of colourings asked of the chicken model and the cluck sounds, 0
// to 2. A fourth hen would ask both for index 3 and face the same way as the first, since 3 * 120
// is a full turn.
constexpr int kHens = 3;

// A hen house on short legs, with a ramp down to the run.
MeshPtr Coop() {
  // The origin is at ground level: the legs fill 0 to 0.4, and the body, 0.8 high and centred at
  // 0.8, fills 0.4 to 1.2.
  const Vec4 wood(0.45f, 0.3f, 0.18f, 1), roof(0.3f, 0.12f, 0.08f, 1), dark(0.08f, 0.06f, 0.05f, 1);
  meshes::MeshKit kit;
  kit.Add(MeshBuilder::Box({1.4f, 0.8f, 1.0f}, wood), {0, 0.8f, 0})
      .Add(MeshBuilder::Box({1.6f, 0.08f, 0.75f}, roof), {0, 1.35f, 0.25f}, {-25, 0, 0})
      .Add(MeshBuilder::Box({1.6f, 0.08f, 0.75f}, roof), {0, 1.35f, -0.25f}, {25, 0, 0})
      .Add(MeshBuilder::Box({0.3f, 0.35f, 0.02f}, dark), {0, 0.65f, 0.51f})
      .Add(MeshBuilder::Box({0.3f, 0.04f, 0.8f}, wood), {0, 0.22f, 0.85f}, {-30, 0, 0});
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.4f, 0.4f}) kit.Add(MeshBuilder::Box({0.08f, 0.4f, 0.08f}, wood), {x, 0.2f, z});
  return kit.Merge();
}

SceneObject& BuildHen(World& w, Transform* parent, const Vec3& at, int colouring) {
  SceneObject& hen = meshes::BuildChicken(w, parent, colouring);
  // Names count from 1 while the index counts from 0: index 1 gives "Chicken2", facing 120
  // degrees.
  hen.SetName("Chicken" + std::to_string(colouring + 1));
  hen.GetTransform().SetPositionAndRotation(at, math::FromEuler({0, 120.0f * static_cast<float>(colouring), 0}));
  NavAgent& agent = hen.AddComponent<NavAgent>();
  agent.radius = 0.2f;
  agent.height = 0.45f;
  agent.acceleration = 10.0f;
  agent.angularSpeed = 360.0f;
  hen.AddComponent<Animator>(ChickenController());
  AudioSource& voice = game::kitchen::AddPositionalSource(hen);
  voice.minDistance = 1.0f;
  voice.maxDistance = 12.0f;
  // A child of the hen, low and behind her, so that the laying spot follows her as she walks and
  // turns.
  SceneObject& drop = w.CreateObject("EggDropPoint", &hen.GetTransform());
  drop.GetTransform().SetLocalPosition({0, 0.12f, -0.18f});
  game::ChickenAI& ai = hen.AddComponent<game::ChickenAI>();
  ai.wanderRadius = 3.0f;
  ai.audioSource = Ref<AudioSource>(&voice);
  ai.flapSound = SoundBank::Get("chicken_flap");
  ai.eggSound = SoundBank::Get("chicken_cluck", colouring);
  ai.eggPrefab = "Egg";
  ai.eggDropPoint = Ref<SceneObject>(&drop);
  return hen;
}

}  // namespace

void BuildChickens(LevelContext& level) {
  World& w = level.world;
  SceneObject& yard = w.CreateObject("ChickenYard");
  const LevelPlace& coop = LevelMap::Get("ChickenCoop");
  Solid(w, "Coop", Coop(), level.Ground(coop.at), {1.4f, 2.4f, 1.0f}, kGroundWood, coop.yaw, &yard.GetTransform());
  const Vec2 run = LevelMap::At("ChickenRun");
  for (int i = 0; i < kHens; ++i) {
    // Spreads the hens in a shallow zigzag round the run's place, at offsets (-1.5, 0), (0, 0.8)
    // and (1.5, 0), so they do not start inside one another. The ground is then sampled for each
    // hen separately.
    const Vec2 at = run + Vec2(-1.5f + 1.5f * static_cast<float>(i), 0.8f * static_cast<float>(i % 2));
    BuildHen(w, &yard.GetTransform(), level.Ground(at), i);
  }
}

}  // namespace content
