// Small things thrown or dropped fast (a battery pack, a revolver, an egg) land on the terrain
// and on a thin floor and stay on it: between two steps they move further than they are thick,
// and a body is made of its colliders, so only the engine's own look ahead stops them at the
// ground. Each is thrown tilted and turning, from 40 cm up, at 4, 8 and 15 m/s.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Terrain.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class FastBodyLandingTest : public PhysicsTest {
 protected:
  struct Thing {
    const char* what;
    void (*make)(SceneObject&);
    Vec3 centre;  // of its collider, from the body's origin
  };
  static constexpr Thing kThings[] = {
      {"a thin box (a battery pack)", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize({0.1f, 0.02f, 0.06f}); }, Vec3(0)},
      {"a box off the body's centre (a revolver's grip)",
       [](SceneObject& o) {
         auto& grip = o.AddComponent<BoxCollider>();
         grip.SetSize({0.03f, 0.1f, 0.04f});
         grip.SetCentre({0.06f, -0.06f, 0});
       },
       {0.06f, -0.06f, 0}},
      {"a small sphere (an egg)", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.025f); }, Vec3(0)},
  };
  static constexpr float kSpeeds[] = {4, 8, 15};

  // 100 × 10 × 100 m of flat ground at 5 m.
  float FlatTerrain() {
    SceneObject& o = Make("Terrain");
    auto data = std::make_shared<TerrainData>(101, Vec3(100, 10, 100));
    std::fill(data->MutableHeights().begin(), data->MutableHeights().end(), 0.5f);
    o.AddComponent<Terrain>(data);
    o.AddComponent<TerrainCollider>();
    return 5.0f;
  }
  // A floor 2 cm thick over nothing.
  float ThinFloor() {
    StaticBox("Floor", {50, 0.99f, 50}, {100, 0.02f, 100});
    return 1.0f;
  }

  // Throws every thing down at every speed onto the ground whose top is at `top`, tilted and
  // turning as a thrown thing is, and checks that each comes to rest on it.
  void ThrowEverythingOnto(float top) {
    struct Thrown {
      SceneObject* object;
      const Thing* thing;
      float speed;
      float lowest;
    };
    auto Centre = [](const Thrown& t) {
      const Transform& at = t.object->GetTransform();
      return at.Position() + at.Rotation() * t.thing->centre;
    };
    std::vector<Thrown> thrown;
    float x = 10;
    for (const Thing& thing : kThings) {
      for (float speed : kSpeeds) {
        SceneObject& o = Make("Thrown");
        o.GetTransform().SetPosition({x + 0.37f, top + 0.4f, 50.41f});
        o.GetTransform().SetRotation(math::FromEuler({25, 40, 15}));
        thing.make(o);
        auto& body = o.AddComponent<RigidBody>();
        body.SetMass(0.5f);
        body.SetVelocity({0.5f, -speed, 0});
        body.SetAngularVelocity({3, 0, 2});
        thrown.push_back({&o, &thing, speed, top + 1});
        x += 4;
      }
    }
    for (int step = 0; step < 250; ++step) {
      Steps(1);
      for (Thrown& t : thrown) t.lowest = std::min(t.lowest, Centre(t).y);
    }
    for (const Thrown& t : thrown) {
      SCOPED_TRACE(std::string(t.thing->what) + " at " + std::to_string(t.speed) + " m/s");
      // The collider's centre is at least a centimetre inside it, however it lies.
      EXPECT_GT(t.lowest, top) << "went into or under the ground";
      EXPECT_LT(Centre(t).y, top + 0.1f) << "not lying on the ground";
      EXPECT_LT(glm::length(t.object->GetComponent<RigidBody>()->Velocity()), 0.05f) << "not at rest";
    }
  }
};

TEST_F(FastBodyLandingTest, SmallFastThingsComeToRestOnTheTerrain) { ThrowEverythingOnto(FlatTerrain()); }

TEST_F(FastBodyLandingTest, SmallFastThingsComeToRestOnAThinFloor) { ThrowEverythingOnto(ThinFloor()); }

}  // namespace
}  // namespace engine::testing
