// A part of the assembly, a pide box or a dough that sank through the ground (as ones knocked out
// of the hand by the monster's catch did) comes back onto the ground and stays there; one that
// falls through again at once is left where it is instead of coming back for ever.
#include "engine/core/Log.h"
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

TEST_F(FallenItemTest, WhatTheHandTakesComesBackOntoTheGroundOnce) {
  // A part tagged as loose, a pide box and a rolled dough, which are used to take them into the
  // hand: the catch knocks any of them out of it (the dough then no longer held by its board).
  int returned = 0;
  for (const char* name : {"Battery Pack", "PideBox", "RolledDough"}) {
    SCOPED_TRACE(name);
    SceneObject* thing = W().Find(name);
    if (!thing) thing = W().Instantiate(name, at, Quat(1, 0, 0, 0));
    ASSERT_NE(thing, nullptr);
    thing->GetComponent<RigidBody>()->SetKinematic(false);
    Sink(*thing, 3.0f);
    StepSeconds(3.0f);
    const float y = thing->GetTransform().Position().y;
    EXPECT_GT(y, Surface() - 0.3f) << "still under the ground";
    EXPECT_LT(y, Surface() + 0.5f) << "not on the ground";
    EXPECT_NEAR(thing->GetTransform().Position().x, at.x, 0.5f);
    EXPECT_LT(glm::length(thing->GetComponent<RigidBody>()->Velocity()), 0.1f) << "at rest on the ground";
    EXPECT_EQ(W().FindObjectOfType<game::FallenItemReturn>()->Returned(), ++returned);

    // Through again at once: the ground does not hold it, and it is not brought back a second time.
    Sink(*thing, 3.0f);
    StepSeconds(1.0f);
    EXPECT_LT(thing->GetTransform().Position().y, Surface() - 2.0f);
    EXPECT_EQ(W().FindObjectOfType<game::FallenItemReturn>()->Returned(), returned);
    EXPECT_TRUE(log_.Contains(Str("\"", name, "\" fell through the ground again"), LogLevel::Warning));
    thing->SetActive(false);  // out of the next case's way
  }
}

}  // namespace
}  // namespace content
