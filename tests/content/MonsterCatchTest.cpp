// The hunt in the real level, end to end: a player who stands in the open is caught by the
// patrolling monster on Hard, loses a life and starts again on the porch; three catches end
// in the game-over panel; the bot, keeping watch, gets away from a chase.
#include <gtest/gtest.h>

#include "content/bot/AutoplayBot.h"
#include "content/bot/MonsterWatch.h"
#include "engine/core/Random.h"
#include "engine/ui/PanelGroup.h"
#include "tests/content/MonsterFixture.h"

namespace content::testing {
namespace {
using engine::Vec3;

class MonsterCatchTest : public MonsterLevelFixture {
 protected:
  MonsterCatchTest() : MonsterLevelFixture(3) {}

  // Stands in the middle of the yard until caught (the monster's grace included); the seconds
  // it took, or a negative number when it never came.
  float StandUntilCaught(float seconds) {
    const int lives = status->GetRemainingLives();
    PutPlayer(GroundAt("Yard"));
    const double from = engine::Time::GameTime();
    if (!StepUntil([&] { return monster->state == AIState::Stunned; }, seconds)) return -1;
    const float took = static_cast<float>(engine::Time::GameTime() - from);
    // 1.5 s after the catch the life is gone and both are back at their starting points.
    EXPECT_TRUE(StepUntil([&] { return status->GetRemainingLives() == lives - 1; }, 1.6f));
    EXPECT_LT(glm::distance(Position(), monster->playerSpawnPoint->GetTransform().Position()), 0.3f);
    EXPECT_TRUE(StepUntil([&] { return !player->controlsLocked; }, 0.6f));
    return took;
  }
};

TEST_F(MonsterCatchTest, APlayerStandingInTheOpenIsCaughtAndThreeCatchesEndTheGame) {
  ASSERT_EQ(status->GetRemainingLives(), 3);
  const float first = StandUntilCaught(240);
  ASSERT_GT(first, 0) << "never caught";
  EXPECT_GT(first, MonsterWake::kDefaultGrace) << "not before it wakes";
  EXPECT_FALSE(status->isGameOver);
  for (int catches = 2; catches <= 3; ++catches) ASSERT_GT(StandUntilCaught(240), 0) << "catch " << catches;
  EXPECT_EQ(status->GetRemainingLives(), 0);
  EXPECT_TRUE(status->isGameOver);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(status->gameOverGroup->alpha, 1.0f);
  EXPECT_TRUE(monster->isPassive);
  EXPECT_FALSE(monster->canDoJumpscare);
}

class BotEscapeTest : public MonsterLevelFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(BotEscapeTest, TheBotKeepingWatchGetsAwayFromAChase) {
  engine::Random::Seed(GetParam());
  WakeNow();
  auto watch = std::make_shared<MonsterWatch>();
  AutoplayBot& bot = Make("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  bot.steps.push_back(std::make_unique<WatchfulStep>(OutlastTheMonster(watch), watch));
  ASSERT_TRUE(StepUntil([&] { return bot.Finished() || bot.Failed(); }, 330));
  EXPECT_TRUE(bot.Finished());
  EXPECT_GE(watch->Escapes(), 1);
  EXPECT_TRUE(log_.Contains("bot: escaped the monster at "));
  EXPECT_GT(status->GetRemainingLives(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotEscapeTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace content::testing
