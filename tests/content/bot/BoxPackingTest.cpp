// The bot fills one box before it starts the other: the two lie side by side on the table, and
// the pide of a box went one into each when the bot came back to the table from the other side
// (after a chase), so that neither box was ever full.
#include "content/bot/AutoplayBot.h"
#include "content/bot/StationSteps.h"
#include "engine/scene/SceneObject.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/PideBox.h"
#include "game/monster/BazuBazuAI.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class BoxPackingTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    if (auto* monster = W().FindObjectOfType<game::BazuBazuAI>()) monster->Object().SetActive(false);
  }
  // A pide from the furnace, in the hand.
  void HoldPide() {
    SceneObject* pide = W().Instantiate("Pide", Position() + Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(pide, nullptr);
    game::PickupSystem::Instance()->Pickup(*pide);
    Step();
    ASSERT_EQ(game::PickupSystem::Instance()->GetCarriedObject(), pide);
  }
};

TEST_F(BoxPackingTest, ThePideInTheHandGoesIntoTheBoxThatHoldsOneAlreadyEvenWhenTheOtherIsNearer) {
  const std::vector<game::PideBox*> boxes = W().FindObjectsOfType<game::PideBox>();
  ASSERT_EQ(boxes.size(), 2u);
  game::PideBox& begun = *boxes[0];
  game::PideBox& other = *boxes[1];
  ASSERT_NO_FATAL_FAILURE(HoldPide());
  begun.Interact();
  ASSERT_EQ(begun.CurrentPideCount(), 1);

  // The player a step beyond the other box, on the line through both.
  const Vec3 a = begun.GetTransform().Position(), b = other.GetTransform().Position();
  const Vec3 beyond = glm::normalize(Vec3(b.x - a.x, 0, b.z - a.z));
  player->GetTransform().SetPosition({b.x + beyond.x * 1.8f, Position().y, b.z + beyond.z * 1.8f});
  Step(5);
  ASSERT_NO_FATAL_FAILURE(HoldPide());
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  bot.steps.push_back(PackPide());
  for (int frame = 0; frame < 60 * 60 && !bot.Finished() && !bot.Failed(); ++frame) Step();

  ASSERT_TRUE(bot.Finished());
  EXPECT_TRUE(begun.IsFull());
  EXPECT_EQ(other.CurrentPideCount(), 0);
}

}  // namespace
}  // namespace content
