// With the full box in the hand while the truck is away on its round, the bot waits beside the
// truck's stop, off its road: it stood where it was, on the road, and the truck coming back
// stopped in front of it and honked for minutes while the bot waited for it to reach its stop.
#include "content/bot/AutoplayBot.h"
#include "content/bot/StationSteps.h"
#include "content/bot/TruckSteps.h"
#include "engine/scene/SceneObject.h"
#include "game/delivery/PathCarController.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/PideBox.h"
#include "game/monster/BazuBazuAI.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class DeliveryWaitTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    if (auto* monster = W().FindObjectOfType<game::BazuBazuAI>()) monster->Object().SetActive(false);
  }
};

TEST_F(DeliveryWaitTest, WithTheFullBoxTheBotWaitsForTheTruckBesideItsStopOffItsRoad) {
  game::PathCarController* truck = W().FindObjectOfType<game::PathCarController>();
  ASSERT_NE(truck, nullptr);
  ASSERT_TRUE(StepUntil([truck] { return !truck->IsWaiting(); }, 300.0f)) << "the truck never leaves its stop";
  // A full box in the hand.
  game::PideBox& box = *W().FindObjectsOfType<game::PideBox>().front();
  game::PickupSystem& hand = *game::PickupSystem::Instance();
  for (int i = 0; i < box.Capacity(); ++i) {
    SceneObject* pide = W().Instantiate("Pide", Position() + Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(pide, nullptr);
    hand.Pickup(*pide);
    box.Interact();
  }
  ASSERT_TRUE(box.IsFull());
  box.Interact();
  Step();
  ASSERT_EQ(hand.GetCarriedObject(), &box.Object());

  // On the truck's road a few metres short of its stop, where the way from the table crosses it.
  const Vec3 stop = truck->pathPoints[static_cast<size_t>(truck->stopAtIndex)]->GetTransform().Position();
  player->GetTransform().SetPosition({stop.x, Position().y, stop.z - 4.0f});
  Step(5);
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  bot.steps.push_back(DeliverBox());
  for (int frame = 0; frame < 15 * 60 && !truck->IsWaiting(); ++frame) Step();

  ASSERT_FALSE(truck->IsWaiting()) << "the truck came back too soon for the case";
  const Vec3 spot = TruckWaitingSpot(W());
  EXPECT_LT(glm::length(Vec2(Position().x - spot.x, Position().z - spot.z)), 1.0f) << "not waiting off the road";
  EXPECT_EQ(hand.GetCarriedObject(), &box.Object());
}

}  // namespace
}  // namespace content
