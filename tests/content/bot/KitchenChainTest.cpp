// The bot goes through the kitchen chain in the real level with the tutorial on, from the
// scattered flour to the first box on the truck's bed and task 5, for more than one scatter of
// the spawner. The monster is kept out of it here: the program's autoplay plays it with the
// monster awake.
#include <set>

#include "content/bot/AutoplayBot.h"
#include "content/bot/KitchenSteps.h"
#include "content/bot/StationSteps.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/economy/MoneyController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class KitchenChainTest : public testing::LevelFixture, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    // The seed of this case scatters the flour and the wood, and times the hens.
    Random::Seed(GetParam());
    Prefs::SetInt(game::PrefKeys::kTutorialEnabled, 1);
    LevelFixture::SetUp();
    if (auto* monster = W().FindObjectOfType<game::BazuBazuAI>()) monster->Object().SetActive(false);
  }
  std::string BotLines() const {
    std::string text;
    for (const LogLine& line : log_.Lines())
      if (line.text.find("bot:") != std::string::npos) text += line.text + "\n";
    return text;
  }
};

TEST_P(KitchenChainTest, TheBotBakesAndPacksTheFirstBoxAndDeliversItUntilTask5Opens) {
  game::TaskManager* tasks = game::TaskManager::Instance();
  ASSERT_NE(tasks, nullptr);
  const int money = game::MoneyController::Instance()->actualMoney;
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  AddKitchenChain(bot.steps);
  std::set<int> tasksSeen;
  for (int frame = 0; frame < 600 * 60 && !bot.Finished() && !bot.Failed(); ++frame) {
    Step();
    tasksSeen.insert(tasks->CurrentTaskID());
  }

  ASSERT_TRUE(bot.Finished()) << "stuck at step " << bot.StepsDone() << ":\n" << BotLines();
  EXPECT_EQ(tasks->CurrentTaskID(), 5);
  for (int task : {0, 1, 2, 3, 4}) EXPECT_TRUE(tasksSeen.count(task)) << "task " << task << " was never shown";
  const auto* bed = W().FindObjectOfType<game::PickupBedTrigger>();
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->CurrentBoxCount(), 1);
  EXPECT_EQ(bed->MoneyPaid(), 150);
  // Ten for each pide baked, and the box's price on the bed.
  EXPECT_EQ(game::MoneyController::Instance()->actualMoney, money + PideBoxSlots() * 10 + 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KitchenChainTest, ::testing::Values(1u, 2u));

}  // namespace
}  // namespace content
