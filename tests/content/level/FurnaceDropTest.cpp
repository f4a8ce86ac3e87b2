// A rolled dough let go with the hand's throw from where a player stands before the furnace,
// looking into its mouth, stays in the mouth and bakes there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Registry.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/FurnaceController.h"
#include "game/player/JoystickRight.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class FurnaceDropTest : public testing::LevelFixture {};

TEST_F(FurnaceDropTest, ARolledDoughThrownIntoTheMouthStaysThere) {
  game::FurnaceController* oven = game::FurnaceController::Instance();
  ASSERT_NE(oven, nullptr);
  const Transform& t = oven->GetTransform();
  // Before the ledge, a little either side of the middle, looking into the mouth.
  for (float side : {0.0f, -0.3f, 0.3f}) {
    SCOPED_TRACE(side);
    const Vec3 stand = t.Position() + t.Forward() * 1.85f + t.Right() * side;
    player->characterController->SetEnabled(false);
    player->GetTransform().SetPosition(stand + Vec3(0, 0.1f, 0));
    player->characterController->SetEnabled(true);
    const Vec3 look = t.Position() + t.Forward() * 0.7f + Vec3(0, 0.9f, 0);
    const Vec3 eye = stand + Vec3(0, 1.6f, 0);
    const Vec3 d = look - eye;
    player->joystickRight->rotX = std::atan2(d.x, d.z) * math::kRadToDeg;
    player->joystickRight->rotY = -std::atan2(d.y, glm::length(Vec2(d.x, d.z))) * math::kRadToDeg;
    SceneObject* dough = W().Instantiate("RolledDough", stand + Vec3(0, 0.5f, 0), math::Identity());
    ASSERT_NE(dough, nullptr);
    Ref<SceneObject> held(dough);
    game::PickupSystem::Instance()->Pickup(*dough);
    StepSeconds(0.5f);  // past the hand's grab
    game::PickupSystem::Instance()->Drop();
    StepSeconds(3.0f);
    ASSERT_TRUE(held) << "baked or gone already";
    const auto* bake = held->GetComponent<game::DoughBakeTimer>();
    const Vec3 at = held->GetTransform().Position();
    EXPECT_TRUE(bake->IsInFurnace()) << "lies at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_LT(glm::length(held->GetComponent<RigidBody>()->Velocity()), 0.05f) << "not at rest";
    W().Destroy(*held);
    Step();
  }
}

}  // namespace
}  // namespace content
