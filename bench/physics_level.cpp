// Physics in a level-like world: a 513 × 513 height-field, 300 static boxes, 30 dynamic
// bodies and one character mover, built twice from one layout: through our physics layer, and
// as a plain Bullet world of the same shapes and settings. Each cost is measured on both side by
// side (the "_Raw" twin): one step with the bodies awake and tumbling and with all of them at
// rest, rays that hit a box 1–3 m ahead (the crosshair), rays that hit nothing, and a long
// ray across the level. Ours alone: the player's move, and a 21 × 21 block edit of the heights
// at two terrain resolutions. Allocations are counted per step and per ray.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"

namespace {
using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kWidth = 200.0f, kHeightRange = 20.0f;
constexpr int kSettleSteps = 200;  // everything lands and the bodies fall asleep
constexpr int kThrowEvery = 50;    // steps between throws when the bodies are kept awake

// Where everything stands, drawn once from a seed so both worlds hold the same things.
struct Layout {
  struct Box {
    Vec3 position;
    float yaw;
    Vec3 size;
  };
  struct Item {
    Vec3 position;
    bool sphere;
  };
  int resolution;
  std::vector<float> heights;  // 0..1 of kHeightRange, as the terrain keeps them
  std::vector<Box> boxes;
  std::vector<Item> items;
  Vec3 player;

  explicit Layout(int res) : resolution(res), heights(static_cast<size_t>(res) * static_cast<size_t>(res)) {
    for (int z = 0; z < res; ++z)
      for (int x = 0; x < res; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(res - 1) * kWidth;
        const float v = static_cast<float>(z) / static_cast<float>(res - 1) * kWidth;
        heights[static_cast<size_t>(z) * static_cast<size_t>(res) + static_cast<size_t>(x)] = GroundAt(u, v) / kHeightRange;
      }
    Random::Seed(7);
    for (int i = 0; i < 300; ++i) {
      const float x = Random::Range(5.0f, 195.0f), z = Random::Range(5.0f, 195.0f);
      const float yaw = Random::Range(0.0f, 360.0f);
      const Vec3 size(Random::Range(0.5f, 3.0f), 1.0f, Random::Range(0.5f, 3.0f));
      boxes.push_back({{x, GroundAt(x, z) + 0.5f, z}, yaw, size});
    }
    for (int i = 0; i < 30; ++i) {
      const float x = 90.0f + static_cast<float>(i % 6) * 4.0f, z = 90.0f + static_cast<float>(i / 6) * 4.0f;
      items.push_back({{x, GroundAt(x, z) + 1.0f, z}, i % 2 == 0});
    }
    player = {100, GroundAt(100, 80) + 0.1f, 80};
  }

  // Rolling hills, with a level yard where the items lie (on a slope the balls would roll
  // for ever and a world "at rest" would never be).
  static float GroundAt(float x, float z) {
    if (x > 85.0f && x < 115.0f && z > 85.0f && z < 112.0f) return kHeightRange * 0.3f;
    return kHeightRange * (0.3f + 0.05f * std::sin(x * 0.07f) * std::cos(z * 0.05f));
  }
};

// Rays 1.2–2.8 m short of a box's middle, aimed at it from its sides: what the crosshair does
// when something is under it.
std::vector<std::pair<Vec3, Vec3>> RaysThatHit(const Layout& layout) {
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (size_t i = 0; i < layout.boxes.size(); ++i) {
    const Layout::Box& b = layout.boxes[i];
    const float a = static_cast<float>(i) * 2.4f;
    const Vec3 to = -Vec3(std::cos(a), -0.15f, std::sin(a));
    const float reach = 0.5f * std::max(b.size.x, b.size.z) * 1.42f + 1.2f + static_cast<float>(i % 3) * 0.5f;
    rays.emplace_back(b.position - to * reach, to);
  }
  return rays;
}

// Rays that rise from head height into the empty sky: nothing to hit, but the same walk
// through the broadphase.
std::vector<std::pair<Vec3, Vec3>> RaysThatMiss(const Layout& layout) {
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (size_t i = 0; i < layout.boxes.size(); ++i) {
    const Layout::Box& b = layout.boxes[i];
    const float a = static_cast<float>(i) * 2.4f;
    rays.emplace_back(b.position + Vec3(0, 1.2f, 0), Vec3(std::cos(a), 0.6f, std::sin(a)));
  }
  return rays;
}

constexpr float kTargetingReach = 3.0f;

struct Level {
  explicit Level(const Layout& layout) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    world = std::make_unique<World>();
    SceneObject& ground = world->CreateObject("Terrain");
    auto data = std::make_shared<TerrainData>(layout.resolution, Vec3(kWidth, kHeightRange, kWidth));
    data->MutableHeights() = layout.heights;
    terrain = &ground.AddComponent<Terrain>(data);
    ground.AddComponent<TerrainCollider>();
    for (const Layout::Box& b : layout.boxes) {
      SceneObject& box = world->CreateObject("Box");
      box.GetTransform().SetPosition(b.position);
      box.GetTransform().SetEulerAngles({0, b.yaw, 0});
      box.AddComponent<BoxCollider>().SetSize(b.size);
    }
    for (const Layout::Item& it : layout.items) {
      SceneObject& item = world->CreateObject("Item");
      item.GetTransform().SetPosition(it.position);
      if (it.sphere) item.AddComponent<SphereCollider>().SetRadius(0.2f);
      else item.AddComponent<BoxCollider>().SetSize(Vec3(0.4f));
      bodies.push_back(&item.AddComponent<RigidBody>());
    }
    SceneObject& player = world->CreateObject("Player");
    player.GetTransform().SetPosition(layout.player);
    mover = &player.AddComponent<CharacterMover>();
    mover->SetCentre(Vec3(0, 1, 0));
    physics = &PhysicsWorld::Of(*world);
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }

  void Throw() {
    for (RigidBody* b : bodies) b->AddImpulse({Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)});
  }
  void Step() { physics->OnFixedStep(*world, kStep); }
  int AwakeCount() const {
    int awake = 0;
    for (const RigidBody* b : bodies) awake += b->IsSleeping() ? 0 : 1;
    return awake;
  }

  std::unique_ptr<World> world;
  Terrain* terrain = nullptr;
  PhysicsWorld* physics = nullptr;
  CharacterMover* mover = nullptr;
  std::vector<RigidBody*> bodies;
};

// The same world straight on Bullet, set up as our layer sets it up: the same broadphase and
// solver, a height-field over the same samples, boxes as static objects, each item a body of
// one child in a compound with our friction, damping and swept-sphere settings, the mover a
// kinematic capsule.
struct RawLevel {
  explicit RawLevel(const Layout& layout) : heights(layout.heights) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const int res = layout.resolution;
    auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, heights.data(), 0.0f, 1.0f, 1, false);
    const float spacing = kWidth / static_cast<float>(res - 1);
    field->setLocalScaling(btVector3(spacing, kHeightRange, spacing));
    AddFixed(std::move(field), btTransform(btQuaternion::getIdentity(), btVector3(kWidth, kHeightRange, kWidth) * 0.5f));
    for (const Layout::Box& b : layout.boxes) {
      const btVector3 half = btVector3(b.size.x, b.size.y, b.size.z) * 0.5f;
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(0.04f, half.minAxis() * 0.2f));
      AddFixed(std::move(box), btTransform(btQuaternion(btVector3(0, 1, 0), b.yaw * math::kDegToRad), At(b.position)));
    }
    for (const Layout::Item& it : layout.items) {
      std::unique_ptr<btCollisionShape> child;
      if (it.sphere) child = std::make_unique<btSphereShape>(0.2f);
      else child = std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f));
      child->setMargin(0.04f);
      auto compound = std::make_unique<btCompoundShape>(false, 1);
      compound->addChildShape(btTransform::getIdentity(), child.get());
      btVector3 inertia(0, 0, 0);
      compound->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), inertia);
      info.m_friction = 0.5f;
      info.m_rollingFriction = 0.01f;
      info.m_spinningFriction = 0.01f;
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), At(it.position)));
      body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
      // Both kinds of item are 0.4 m across, as our layer measures them for the swept sphere.
      body->setCcdMotionThreshold(0.4f * 0.5f);
      body->setCcdSweptSphereRadius(0.4f * 0.4f);
      world.addRigidBody(body.get());
      bodies.push_back(body.get());
      shapes.push_back(std::move(child));
      shapes.push_back(std::move(compound));
      objects.push_back(std::move(body));
    }
    auto capsule = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
    AddFixed(std::move(capsule), btTransform(btQuaternion::getIdentity(), At(layout.player + Vec3(0, 1, 0))), true);
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }
  ~RawLevel() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  void Throw() {
    for (btRigidBody* b : bodies) {
      b->activate(true);
      b->applyCentralImpulse(btVector3(Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)));
    }
  }
  void Step() { world.stepSimulation(kStep, 0); }
  int AwakeCount() const {
    int awake = 0;
    for (const btRigidBody* b : bodies) awake += b->isActive() ? 1 : 0;
    return awake;
  }

  bool Ray(const Vec3& origin, const Vec3& direction, float length) {
    const btVector3 from = At(origin), to = from + At(glm::normalize(direction)) * length;
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    world.rayTest(from, to, hit);
    return hit.hasHit();
  }

  static btVector3 At(const Vec3& v) { return btVector3(v.x, v.y, v.z); }

  // A static object sleeps, so that Bullet does not re-bound it every step (our layer does the
  // same and re-bounds it only when it moves); a kinematic one (the mover) never sleeps.
  void AddFixed(std::unique_ptr<btCollisionShape> shape, const btTransform& where, bool kinematic = false) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(where);
    object->setFriction(0.5f);
    object->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (kinematic) world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    else world.addCollisionObject(object.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(object));
  }

  std::vector<float> heights;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> bodies;
};

const Layout& LevelLayout() {
  static const Layout layout(513);
  return layout;
}

// Steps a world of either kind; with `keepAwake` all 30 bodies are thrown again every second,
// so they are always tumbling and colliding.
template <typename AnyLevel>
void StepLevel(benchmark::State& state, bool keepAwake) {
  AnyLevel level(LevelLayout());
  Random::Seed(11);
  long long allocations = 0;
  int n = 0;
  for (auto _ : state) {
    if (keepAwake && n++ % kThrowEvery == 0) level.Throw();
    allocations += AllocationsOf([&] { level.Step(); });
  }
  state.counters["awake_bodies"] = level.AwakeCount();
  ReportAllocationsPerFrame(state, allocations);
}

void BM_PhysicsStepAwake_Ours(benchmark::State& state) { StepLevel<Level>(state, true); }
BENCHMARK(BM_PhysicsStepAwake_Ours)->Unit(benchmark::kMicrosecond);
void BM_PhysicsStepAwake_Raw(benchmark::State& state) { StepLevel<RawLevel>(state, true); }
BENCHMARK(BM_PhysicsStepAwake_Raw)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAtRest_Ours(benchmark::State& state) { StepLevel<Level>(state, false); }
BENCHMARK(BM_PhysicsStepAtRest_Ours)->Unit(benchmark::kMicrosecond);
void BM_PhysicsStepAtRest_Raw(benchmark::State& state) { StepLevel<RawLevel>(state, false); }
BENCHMARK(BM_PhysicsStepAtRest_Raw)->Unit(benchmark::kMicrosecond);

// A fixed step as the game runs it: the step, then the player's move along its circle.
void BM_PhysicsStepWithPlayerMoving(benchmark::State& state) {
  Level level(LevelLayout());
  long long allocations = 0;
  int n = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] {
      Time::BeginFrame(kStep);
      level.physics->OnFixedStep(*level.world, kStep);
      const float t = static_cast<float>(n++) * kStep;
      level.mover->SimpleMove(Vec3(std::cos(t * 0.5f), 0, std::sin(t * 0.5f)) * 6.0f);
    });
  }
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_PhysicsStepWithPlayerMoving)->Unit(benchmark::kMicrosecond);

// Rays of one kind round and round; `hits` counts the ones that hit, shown as a share.
template <typename Cast>
void CastRays(benchmark::State& state, const std::vector<std::pair<Vec3, Vec3>>& rays, float length, Cast&& cast) {
  size_t i = 0;
  long long hits = 0, allocations = 0;
  for (auto _ : state) {
    const auto& [origin, direction] = rays[i++ % rays.size()];
    allocations += AllocationsOf([&] { hits += cast(origin, direction, length) ? 1 : 0; });
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  ReportAllocationsPerFrame(state, allocations);
}

std::vector<std::pair<Vec3, Vec3>> LongRays() {
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 360; ++i) {
    const float a = static_cast<float>(i) * math::kDegToRad;
    rays.emplace_back(Vec3(100, 10, 100), Vec3(std::cos(a), -0.05f, std::sin(a)));
  }
  return rays;
}

void OursRays(benchmark::State& state, const std::vector<std::pair<Vec3, Vec3>>& rays, float length) {
  Level level(LevelLayout());
  CastRays(state, rays, length, [&](const Vec3& o, const Vec3& d, float l) {
    return level.physics->Raycast(o, d, l).has_value();
  });
}
void RawRays(benchmark::State& state, const std::vector<std::pair<Vec3, Vec3>>& rays, float length) {
  RawLevel level(LevelLayout());
  CastRays(state, rays, length, [&](const Vec3& o, const Vec3& d, float l) { return level.Ray(o, d, l); });
}

void BM_TargetingRayHits_Ours(benchmark::State& state) { OursRays(state, RaysThatHit(LevelLayout()), kTargetingReach); }
BENCHMARK(BM_TargetingRayHits_Ours)->Unit(benchmark::kMicrosecond);
void BM_TargetingRayHits_Raw(benchmark::State& state) { RawRays(state, RaysThatHit(LevelLayout()), kTargetingReach); }
BENCHMARK(BM_TargetingRayHits_Raw)->Unit(benchmark::kMicrosecond);

void BM_TargetingRayMisses_Ours(benchmark::State& state) { OursRays(state, RaysThatMiss(LevelLayout()), kTargetingReach); }
BENCHMARK(BM_TargetingRayMisses_Ours)->Unit(benchmark::kMicrosecond);
void BM_TargetingRayMisses_Raw(benchmark::State& state) { RawRays(state, RaysThatMiss(LevelLayout()), kTargetingReach); }
BENCHMARK(BM_TargetingRayMisses_Raw)->Unit(benchmark::kMicrosecond);

void BM_LongRayAcrossTheLevel_Ours(benchmark::State& state) { OursRays(state, LongRays(), 50.0f); }
BENCHMARK(BM_LongRayAcrossTheLevel_Ours)->Unit(benchmark::kMicrosecond);
void BM_LongRayAcrossTheLevel_Raw(benchmark::State& state) { RawRays(state, LongRays(), 50.0f); }
BENCHMARK(BM_LongRayAcrossTheLevel_Raw)->Unit(benchmark::kMicrosecond);

void BM_BlockEdit21x21(benchmark::State& state) {
  Level level(Layout(static_cast<int>(state.range(0))));
  const int res = level.terrain->Data().Resolution();
  std::vector<float> block;
  int i = 0;
  for (auto _ : state) {
    // Where the bodies lie, so the edit also wakes them and cleans their contacts.
    const int cx = res / 2 - 10 + (i++ % 5), cz = res / 2 - 10;
    level.terrain->Data().GetHeights(cx - 10, cz - 10, 21, 21, block);
    for (float& h : block) h -= 0.0001f;
    level.terrain->Data().SetHeights(cx - 10, cz - 10, 21, 21, block);
  }
}
BENCHMARK(BM_BlockEdit21x21)->Arg(513)->Arg(2049)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
