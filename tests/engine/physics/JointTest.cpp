// Ball joints: what holds a ragdoll together when its limbs turn dynamic.
#include "engine/physics/BallJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A kinematic shoulder at (0, 3, 0) and an arm hanging from it, overlapping it a little.
  SceneObject& Arm(SceneObject*& shoulder) {
    shoulder = &DynamicBox("Shoulder", {0, 3, 0}, Vec3(0.4f));
    shoulder->GetComponent<RigidBody>()->SetKinematic(true);
    SceneObject& arm = DynamicBox("Arm", {0, 2.4f, 0}, Vec3(0.2f, 1.0f, 0.2f), 2.0f);
    arm.GetTransform().SetParent(&shoulder->GetTransform(), true);
    arm.AddComponent<BallJoint>().anchor = Vec3(0, 0.6f, 0);  // at the shoulder's centre
    return arm;
  }
};

TEST_F(JointTest, ALimbHangsFromItsJointInsteadOfFalling) {
  Ground();
  SceneObject* shoulder = nullptr;
  SceneObject& arm = Arm(shoulder);
  arm.GetComponent<RigidBody>()->AddImpulse({3, 0, 0});  // a swing
  StepSeconds(3.0f, kStep);
  EXPECT_TRUE(arm.GetComponent<BallJoint>()->IsConnected());
  // The arm's top stays at the shoulder however it swings.
  const Vec3 top = arm.GetTransform().TransformPoint({0, 0.6f, 0});
  EXPECT_NEAR(glm::distance(top, Vec3(0, 3, 0)), 0.0f, 0.03f);
  EXPECT_GT(arm.GetTransform().Position().y, 1.5f);  // nowhere near the ground
}

TEST_F(JointTest, RagdollSwitchedOnStaysInOnePieceAndLetsGoWhenDisabled) {
  Ground();
  SceneObject* shoulder = nullptr;
  SceneObject& arm = Arm(shoulder);
  arm.GetComponent<RigidBody>()->SetKinematic(true);  // animated, as the monster walks
  Steps(5);
  shoulder->GetComponent<RigidBody>()->SetKinematic(false);  // shot: everything falls
  arm.GetComponent<RigidBody>()->SetKinematic(false);
  StepSeconds(3.0f, kStep);
  const Vec3 top = arm.GetTransform().TransformPoint({0, 0.6f, 0});
  EXPECT_NEAR(glm::distance(top, shoulder->GetTransform().Position()), 0.0f, 0.05f);
  EXPECT_LT(shoulder->GetTransform().Position().y, 1.0f);  // collapsed onto the ground together

  arm.GetComponent<BallJoint>()->SetEnabled(false);
  EXPECT_FALSE(arm.GetComponent<BallJoint>()->IsConnected());
  shoulder->GetComponent<RigidBody>()->AddImpulse({0, 0, 20});
  StepSeconds(1.0f, kStep);
  EXPECT_GT(glm::distance(arm.GetTransform().TransformPoint({0, 0.6f, 0}), shoulder->GetTransform().Position()), 0.5f);
}

TEST_F(JointTest, AJointToADestroyedBodyHoldsNothing) {
  SceneObject& post = DynamicBox("Post", {0, 3, 0}, Vec3(0.4f));
  post.GetComponent<RigidBody>()->SetKinematic(true);
  SceneObject& lamp = DynamicBox("Lamp", {2, 3, 0}, Vec3(0.3f));
  lamp.AddComponent<BallJoint>().connectedBody = Ref<RigidBody>(post.GetComponent<RigidBody>());
  Steps(10);
  EXPECT_NEAR(lamp.GetTransform().Position().y, 3.0f, 0.3f);  // swinging below its own height at most
  W().Destroy(post);
  StepSeconds(1.0f, kStep);
  EXPECT_FALSE(lamp.GetComponent<BallJoint>()->IsConnected());
  EXPECT_LT(lamp.GetTransform().Position().y, 0.0f);  // nothing under it: it falls
}

}  // namespace
}  // namespace engine::testing
