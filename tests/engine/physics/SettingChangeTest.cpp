// A setting changed by its setter reaches the simulation at the next step, whatever the collider
// or body is doing when it changes: lying still in a level at rest, switched off, on an inactive
// object, or not stepped once yet. Steps compare no settings, so a setter that failed to mark
// what it changed would go unseen here.
#include <functional>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class SettingChangeTest : public PhysicsTest {
 protected:
  // The ways a change can meet a component; `change` runs at the marked moment.
  enum class When { InWorld, Disabled, ObjectInactive, BeforeFirstStep };
  struct Moment {
    const char* what;
    When when;
  };
  static constexpr Moment kMoments[] = {{"while in the simulation", When::InWorld},
                                        {"while switched off", When::Disabled},
                                        {"while its object is inactive", When::ObjectInactive},
                                        {"before its first step", When::BeforeFirstStep}};

  void ChangeAt(When when, Component& component, const std::function<void()>& change) {
    if (when == When::BeforeFirstStep) {
      change();
      return;
    }
    Steps(3);
    if (when == When::Disabled) component.SetEnabled(false);
    if (when == When::ObjectInactive) component.Object().SetActive(false);
    change();
    Steps(1);
    component.SetEnabled(true);
    component.Object().SetActive(true);
  }

  // The top of the solid a ray straight down through (x, 0) meets first; -100 for none.
  float TopAt(float x) {
    auto hit = Physics().Raycast({x, 20, 0}, {0, -1, 0}, 40.0f, PhysicsWorld::DefaultRaycastLayers(),
                                 QueryTriggers::Ignore);
    return hit ? hit->point.y : -100.0f;
  }
};

TEST_F(SettingChangeTest, EveryShapeSettingReachesTheNextRay) {
  struct Case {
    const char* what;
    std::function<Collider&(SceneObject&)> make;  // at the origin
    std::function<void(Collider&)> change;
    float topBefore, topAfter;
  };
  const Case cases[] = {
      {"box grown", [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
       [](Collider& c) { static_cast<BoxCollider&>(c).SetSize(Vec3(1, 3, 1)); }, 0.5f, 1.5f},
      {"box centre raised", [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
       [](Collider& c) { c.SetCentre(Vec3(0, 1, 0)); }, 0.5f, 1.5f},
      {"sphere grown", [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
       [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(1.0f); }, 0.5f, 1.0f},
      {"capsule lengthened", [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); },
       [](Collider& c) { static_cast<CapsuleCollider&>(c).SetHeight(4.0f); }, 1.0f, 2.0f},
      {"capsule widened", [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); },
       [](Collider& c) { static_cast<CapsuleCollider&>(c).SetRadius(1.5f); }, 1.0f, 1.5f},
      {"capsule laid along x", [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); },
       [](Collider& c) { static_cast<CapsuleCollider&>(c).SetDirection(0); }, 1.0f, 0.5f},
      {"mover made taller", [](SceneObject& o) -> Collider& { return o.AddComponent<CharacterMover>(); },
       [](Collider& c) { static_cast<CharacterMover&>(c).SetHeight(3.0f); }, 1.0f, 1.5f},
      {"mover made wider", [](SceneObject& o) -> Collider& { return o.AddComponent<CharacterMover>(); },
       [](Collider& c) { static_cast<CharacterMover&>(c).SetRadius(1.2f); }, 1.0f, 1.2f},
      {"mesh replaced",
       [](SceneObject& o) -> Collider& {
         auto& mesh = o.AddComponent<MeshCollider>();
         mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
         return mesh;
       },
       [](Collider& c) { static_cast<MeshCollider&>(c).SetMesh({{-1, 2, -1}, {1, 2, -1}, {0, 2, 1}}, {0, 2, 1}); },
       0.0f, 2.0f},
  };
  for (const Case& c : cases) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(::testing::Message() << c.what << " " << m.what);
      SceneObject& o = Make("Shape");
      Collider& collider = c.make(o);
      if (m.when == When::InWorld) {
        Steps(3);
        EXPECT_NEAR(TopAt(0), c.topBefore, 1e-3f);
      }
      ChangeAt(m.when, collider, [&] { c.change(collider); });
      Steps(1);
      EXPECT_NEAR(TopAt(0), c.topAfter, 1e-3f);
      W().Destroy(o);
      Steps(1);
    }
  }
}

TEST_F(SettingChangeTest, EveryBodySettingActsFromTheNextStep) {
  struct Case {
    const char* what;
    std::function<void(RigidBody&)> change;
    std::function<void(const Vec3& velocity)> check;  // 0.2 s after a push of 10 m/s along z
  };
  const Case cases[] = {
      {"gravity switched off", [](RigidBody& b) { b.SetUseGravity(false); },
       [](const Vec3& v) { EXPECT_NEAR(v.y, 0.0f, 1e-3f); }},
      {"drag raised", [](RigidBody& b) { b.SetDrag(20.0f); }, [](const Vec3& v) { EXPECT_LT(v.z, 1.0f); }},
      {"made kinematic", [](RigidBody& b) { b.SetKinematic(true); },
       [](const Vec3& v) { EXPECT_EQ(v, Vec3(0)); }},
  };
  for (const Case& c : cases) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(::testing::Message() << c.what << " " << m.what);
      SceneObject& o = Ball("Ball", {0, 50, 0});
      RigidBody& body = *o.GetComponent<RigidBody>();
      ChangeAt(m.when, body, [&] { c.change(body); });
      body.SetVelocity({0, 0, 10});  // applies no setting itself
      Steps(10);
      c.check(body.Velocity());
      W().Destroy(o);
      Steps(1);
    }
  }
}

}  // namespace
}  // namespace engine::testing
