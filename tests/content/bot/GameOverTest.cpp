// A run of the bot that loses its last life ends there, saying so, with the program's exit code of
// a failure: it was left trying its step on the game-over panel until the step ran out of time,
// and said it could not do the step instead.
#include "content/bot/AutoplayBot.h"
#include "content/bot/BotSteps.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class GameOverTest : public testing::LevelFixture {};

TEST_F(GameOverTest, TheLastLifeLostEndsTheBotsRunAsAGameOver) {
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.steps.push_back(PickUp("Golden Moon"));  // nothing of the kind lies about: the step goes on
  StepSeconds(1.0f);
  ASSERT_FALSE(bot.Failed());
  for (size_t i = 0; i < status->lifeImages.size(); ++i) status->LoseLife();  // every catch
  ASSERT_TRUE(status->isGameOver);
  // (An advertisement may come first: the bot closes it.)
  ASSERT_TRUE(StepUntil([&bot] { return bot.Failed(); }, 30.0f)) << "the bot goes on after the game over";
  ASSERT_TRUE(W().QuitRequested().has_value());
  EXPECT_EQ(*W().QuitRequested(), 1);
  EXPECT_TRUE(log_.Contains("bot: game over: lost the last life while trying to pick up Golden Moon at "));
  EXPECT_FALSE(log_.Contains("bot: could not")) << "a game over is no step the bot could not do";
}

}  // namespace
}  // namespace content
