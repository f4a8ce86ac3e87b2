// A steady stretch of physics steps with bodies tumbling, colliding and passing through a volume
// allocates nothing once the buffers have grown.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

// Counts events without keeping anything (a recorder of names would allocate).
class EventCounter : public Component {
 public:
  int enters = 0, stays = 0, exits = 0, hits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
  void OnCollisionEnter(const Collision&) override { ++hits; }
};

class SteadyAllocationTest : public PhysicsTest {
 protected:
  void PhysicsStep() {
    Time::BeginFrame(kStep);
    Physics().OnFixedStep(W(), kStep);
  }
};

TEST_F(SteadyAllocationTest, StepsWithBodiesAwakeAndEventsFlowingAllocateNothing) {
  Ground();
  SceneObject& volume = Volume("Volume", {0, 1, 0}, Vec3(6, 2, 6));
  EventCounter& inVolume = volume.AddComponent<EventCounter>();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 24; ++i) {
    const Vec3 at(static_cast<float>(i % 6) - 2.5f, 0.5f + static_cast<float>(i / 6), static_cast<float>(i % 4) - 1.5f);
    SceneObject& o = i % 2 ? DynamicBox("Crate", at, Vec3(0.4f)) : Ball("Ball", at, 0.2f);
    bodies.push_back(o.GetComponent<RigidBody>());
  }
  EventCounter& onCrate = bodies[1]->Object().AddComponent<EventCounter>();
  // A kinematic door swinging to and fro through the pile, as the game's doors and the hand do.
  SceneObject& hinge = Make("Hinge");
  SceneObject& door = StaticBox("Door", {0, 1, 0}, Vec3(0.2f, 2, 3));
  door.GetTransform().SetParent(&hinge.GetTransform(), false);
  door.AddComponent<RigidBody>().SetKinematic(true);

  int step = 0;
  auto run = [&](int steps) {
    for (int i = 0; i < steps; ++i, ++step) {
      // Every second the pile is thrown up again, so bodies stay awake, collide, leave and
      // re-enter the volume.
      if (step % 50 == 0)
        for (RigidBody* b : bodies) b->AddImpulse({Random::Range(-1.5f, 1.5f), 3.0f, Random::Range(-1.5f, 1.5f)});
      hinge.GetTransform().SetLocalEulerAngles({0, 40.0f * std::sin(static_cast<float>(step) * 0.05f), 0});
      PhysicsStep();
    }
  };
  run(1500);  // the buffers grow to what the pile needs
  const int enters = inVolume.enters, exits = inVolume.exits, hits = onCrate.hits;
  const long long allocations = AllocationsOf([&] { run(500); });
  EXPECT_EQ(allocations, 0);
  // The stretch was not a quiet one.
  EXPECT_GT(inVolume.enters, enters);
  EXPECT_GT(inVolume.exits, exits);
  EXPECT_GT(onCrate.hits, hits);
  EXPECT_GT(inVolume.stays, 0);
  int awake = 0;
  for (RigidBody* b : bodies) awake += b->IsSleeping() ? 0 : 1;
  EXPECT_GT(awake, 0);
}

TEST_F(SteadyAllocationTest, QueriesIntoKeptListsAllocateNothing) {
  Ground();
  for (int i = 0; i < 8; ++i) StaticBox("Post", {static_cast<float>(i) - 3.5f, 1, 4}, Vec3(0.3f, 2, 0.3f));
  Ball("Ball", {0, 0.2f, 2}, 0.2f);
  PhysicsStep();
  std::vector<RaycastHit> hits;
  std::vector<Collider*> found;
  auto query = [&](int i) {
    const float a = static_cast<float>(i) * 0.05f;
    Physics().RaycastAll({0, 1, 0}, {std::sin(a), 0, std::cos(a)}, 10.0f, PhysicsWorld::DefaultRaycastLayers(),
                         QueryTriggers::UseGlobal, hits);
    Physics().OverlapSphere({std::sin(a) * 2, 1, 3}, 2.5f, LayerMask::All(), QueryTriggers::UseGlobal, found);
  };
  size_t mostHits = 0, mostFound = 0;
  for (int i = 0; i < 100; ++i) {  // the lists grow to the most any query finds
    query(i);
    mostHits = std::max(mostHits, hits.size());
    mostFound = std::max(mostFound, found.size());
  }
  EXPECT_EQ(AllocationsOf([&] {
              for (int i = 0; i < 100; ++i) query(i);
            }),
            0);
  // The queries found things: the lists were used.
  EXPECT_GT(mostHits, 0u);
  EXPECT_GT(mostFound, 2u);
}

}  // namespace
}  // namespace engine::testing
