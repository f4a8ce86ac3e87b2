// A part of the assembly that sank through the ground (as one knocked out of the hand by the
// monster's catch did) comes back onto the ground and stays there; one that falls through again
// at once is left where it is instead of coming back for ever.
#include "engine/physics/RigidBody.h"
#include "engine/scene/Terrain.h"
#include "game/interaction/FallenItemReturn.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class FallenItemTest : public testing::LevelFixture {
 protected:
  void Sink(SceneObject& item, float below) {
    item.GetTransform().SetPosition({at.x, Surface() - below, at.z});
    item.GetComponent<RigidBody>()->SetVelocity({0, -5, 0});
  }
  float Surface() { return W().Find("Terrain")->GetComponent<Terrain>()->SampleHeight(at); }
  Vec3 at{9.0f, 0, -28.4f};  // open ground south of the farmhouse, where the part was lost
};

TEST_F(FallenItemTest, APartThatSankThroughTheGroundComesBackOntoItOnce) {
  SceneObject* part = W().Find("Battery Pack");
  ASSERT_NE(part, nullptr);
  Sink(*part, 3.0f);
  StepSeconds(3.0f);
  const float y = part->GetTransform().Position().y;
  EXPECT_GT(y, Surface() - 0.3f) << "still under the ground";
  EXPECT_LT(y, Surface() + 0.5f) << "not on the ground";
  EXPECT_NEAR(part->GetTransform().Position().x, at.x, 0.5f);
  EXPECT_LT(glm::length(part->GetComponent<RigidBody>()->Velocity()), 0.1f) << "at rest on the ground";
  EXPECT_EQ(W().FindObjectOfType<game::FallenItemReturn>()->Returned(), 1);

  // Through again at once: the ground does not hold it, and it is not brought back a second time.
  Sink(*part, 3.0f);
  StepSeconds(1.0f);
  EXPECT_LT(part->GetTransform().Position().y, Surface() - 2.0f);
  EXPECT_EQ(W().FindObjectOfType<game::FallenItemReturn>()->Returned(), 1);
  EXPECT_TRUE(log_.Contains("\"Battery Pack\" fell through the ground again", LogLevel::Warning));
}

}  // namespace
}  // namespace content
