// The bot plays the level's second half in the real level: from the assembly task (opened
// through the task panel, as the kitchen chain leaves it) it hands in the six parts, finds the
// treasure with the detector, digs it up, opens the chest and takes the golden statue, and the
// run is won with its records stored. On the way it fills the revolver at the market. The monster is kept out of it here: the whole game with
// the monster is the program's autoplay.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/bot/AutoplayBot.h"
#include "content/bot/ToolSteps.h"
#include "content/level/LevelMap.h"
#include "content/level/ToolsBuilder.h"
#include "engine/core/Prefs.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"
#include "game/tools/RevolverGun.h"
#include "game/tools/TerrainDigSystem.h"
#include "game/tools/TreasureSpawner.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class ToolsChainTest : public testing::LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    if (auto* monster = W().FindObjectOfType<game::BazuBazuAI>()) monster->Object().SetActive(false);
    tasks = game::TaskManager::Instance();
    ASSERT_NE(tasks, nullptr);
    tasks->ShowTask(game::AssemblyTrigger::kAssemblyTask);
    StepSeconds(1.0f);
    ASSERT_EQ(tasks->CurrentTaskID(), game::AssemblyTrigger::kAssemblyTask);
  }
  // Plays until the bot is done or stuck; notes every task shown on the way.
  void Play(AutoplayBot& bot, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !bot.Finished() && !bot.Failed(); ++frame) {
      Step();
      tasksSeen.insert(tasks->CurrentTaskID());
    }
  }
  std::string BotLines() const {
    std::string text;
    for (const LogLine& line : log_.Lines())
      if (line.text.find("bot:") != std::string::npos) text += line.text + "\n";
    return text;
  }
  game::TaskManager* tasks = nullptr;
  std::set<int> tasksSeen;
};

TEST_P(ToolsChainTest, TheBotGoesFromThePartsToTheGoldenStatueAndWins) {
  // The treasure at the place of this case, as the spawner may choose it.
  game::TreasureSpawner* spawner = game::TreasureSpawner::Instance();
  const Transform& spot = spawner->spawnPoints.at(static_cast<size_t>(GetParam()))->GetTransform();
  spawner->treasureObject->GetTransform().SetPositionAndRotation(spot.Position(), spot.Rotation());
  Prefs::SetInt(game::PrefKeys::kTutorialEnabled, 1);
  // What the deliveries would have paid: enough for the two bullets the revolver has room for.
  game::MoneyController::Instance()->actualMoney += 100;
  const int money = game::MoneyController::Instance()->actualMoney;
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  AddToolsChain(bot.steps);
  Play(bot, 900);

  ASSERT_TRUE(bot.Finished()) << "stuck at step " << bot.StepsDone() << ": " << BotLines();
  EXPECT_TRUE(W().FindObjectOfType<game::AssemblyTrigger>(true)->isFinalized);
  EXPECT_TRUE(tasksSeen.count(6) && tasksSeen.count(7)) << "the detector's task, then the digging task";
  game::TerrainDigSystem* digging = game::TerrainDigSystem::Instance();
  EXPECT_GE(digging->DigCount(), digging->digLimit);
  EXPECT_TRUE(digging->LayerChanged());
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kTutorialEnabled, 1), 0) << "the digging ended the tutorial";
  EXPECT_TRUE(game::PickupSystem::Instance()->totemFirstGot);
  EXPECT_EQ(game::RevolverGun::Instance()->GetCurrentAmmo(), 5);
  EXPECT_EQ(game::MoneyController::Instance()->actualMoney, money - 2 * kAmmoPrice + game::PickupSystem::kGoldenStatueReward);
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kGameWon, 0), 1);
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kAllWons, 0), 1);
  EXPECT_TRUE(Prefs::HasKey(game::PrefKeys::kLastRunTime));
  EXPECT_TRUE(Prefs::HasKey(game::PrefKeys::kBestRunTime));
  // The detector was left out of the shed, where it could stand in the narrow way out.
  const SceneObject* detector = W().Find(game::PickupSystem::kDetectorPrefix);
  ASSERT_NE(detector, nullptr);
  const SoundRoom& shed = *std::find_if(LevelMap::SoundRooms().begin(), LevelMap::SoundRooms().end(),
                                        [](const SoundRoom& r) { return r.kind == RoomKind::Shed; });
  const Vec3 at = detector->GetTransform().Position();
  // The shed turned by its yaw of 90 degrees: its width lies along z, its depth along x.
  EXPECT_TRUE(std::abs(at.x - shed.centre.x) > shed.halfSize.y || std::abs(at.z - shed.centre.y) > shed.halfSize.x)
      << "the detector lies in the shed at " << at.x << ", " << at.z;
}

// The bot's lines name each part with the article English gives it.
TEST(BotPartNames, EveryPartTakesItsArticle) {
  const std::map<std::string, std::string> said = {{"Metal Things", "Metal Things"},
                                                   {"Wire Spool", "a Wire Spool"},
                                                   {"Battery Pack", "a Battery Pack"},
                                                   {"Electronic Card", "an Electronic Card"}};
  for (const game::AssemblyTrigger::PartKind& part : game::AssemblyTrigger::kParts) {
    ASSERT_TRUE(said.count(part.kind)) << part.kind;
    EXPECT_EQ(WithArticle(part.kind), said.at(part.kind));
  }
  EXPECT_EQ(WithArticle("Egg"), "an Egg");
  EXPECT_EQ(WithArticle(""), "");
}

// The treasure at every place of the map, each a case.
INSTANTIATE_TEST_SUITE_P(TreasurePlaces, ToolsChainTest, ::testing::Range(0, 6));

}  // namespace
}  // namespace content
