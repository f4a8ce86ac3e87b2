#pragma once
// A headless world with helpers to build physics scenes: ground, boxes, bodies, and a
// component that records the events it receives.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

// Writes down every physics event, as "enter:Other", "stay:Other", "exit:Other", "hit:Other".
class EventRecorder : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  bool destroyOtherOnEnter = false;
  std::vector<std::string>* outliving = nullptr;  // also written here, for a recorder that gets destroyed

  void OnTriggerEnter(Collider& other) override {
    Note("enter:" + other.Object().Name());
    if (destroyOtherOnEnter) GetWorld().Destroy(other.Object());
  }
  void OnTriggerStay(Collider& other) override { Note("stay:" + other.Object().Name()); }
  void OnTriggerExit(Collider& other) override { Note("exit:" + other.Object().Name()); }
  void OnCollisionEnter(const Collision& c) override {
    Note("hit:" + c.object->Name());
    collisions.push_back(c);
  }
  void Note(const std::string& e) {
    events.push_back(e);
    if (outliving) outliving->push_back(e);
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public WorldTest {
 protected:
  static constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

  PhysicsTest() { Layers::ResetForTests(); }

  PhysicsWorld& Physics() { return PhysicsWorld::Of(W()); }
  void Steps(int n) { Step(n, kStep); }

  // A static box whose top face is at `top`, centred on (x, z).
  SceneObject& Ground(float top = 0.0f, float halfSize = 50.0f) {
    SceneObject& g = Make("Ground");
    g.GetTransform().SetPosition({0, top - 0.5f, 0});
    g.AddComponent<BoxCollider>().SetSize(Vec3(2 * halfSize, 1, 2 * halfSize));
    return g;
  }
  SceneObject& StaticBox(std::string name, const Vec3& centre, const Vec3& size) {
    SceneObject& o = Make(std::move(name));
    o.GetTransform().SetPosition(centre);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  SceneObject& DynamicBox(std::string name, const Vec3& centre, const Vec3& size = Vec3(1), float mass = 1.0f) {
    SceneObject& o = StaticBox(std::move(name), centre, size);
    o.AddComponent<RigidBody>().SetMass(mass);
    return o;
  }
  SceneObject& Ball(std::string name, const Vec3& centre, float radius = 0.25f) {
    SceneObject& o = Make(std::move(name));
    o.GetTransform().SetPosition(centre);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<RigidBody>();
    return o;
  }
  SceneObject& Volume(std::string name, const Vec3& centre, const Vec3& size) {
    SceneObject& o = StaticBox(std::move(name), centre, size);
    o.GetComponent<BoxCollider>()->SetTrigger(true);
    return o;
  }
};

}  // namespace engine::testing
