// A rolled dough that comes out of the furnace before it has baked (a log thrown in after it
// knocks it out of the mouth) is put in again while the bot waits for the pide: it waited for a
// pide that never came.
#include "content/bot/AutoplayBot.h"
#include "content/bot/StationSteps.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/FurnaceController.h"
#include "game/monster/BazuBazuAI.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class DoughOutOfFurnaceTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    if (auto* monster = W().FindObjectOfType<game::BazuBazuAI>()) monster->Object().SetActive(false);
  }
};

TEST_F(DoughOutOfFurnaceTest, TheBotPutsADoughLyingOutsideTheLitFurnaceInAgainAndSeesThePide) {
  game::FurnaceController* oven = game::FurnaceController::Instance();
  ASSERT_NE(oven, nullptr);
  oven->StartFire();
  // On the ground a few steps in front of the furnace's mouth, where one knocked out lands.
  const Transform& mouth = oven->GetTransform();
  const Vec3 lying = mouth.Position() + mouth.Forward() * 3.0f + Vec3(0, 0.5f, 0);
  SceneObject* dough = W().Instantiate("RolledDough", lying, Quat(1, 0, 0, 0));
  ASSERT_NE(dough, nullptr);
  dough->GetComponent<RigidBody>()->SetKinematic(false);  // as a dough let go of is
  StepSeconds(1.0f);

  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  bot.steps.push_back(WaitForPide());
  for (int frame = 0; frame < 120 * 60 && !bot.Finished() && !bot.Failed(); ++frame) Step();

  std::string said;
  for (const LogLine& line : log_.Lines())
    if (line.text.find("bot:") != std::string::npos) said += line.text + "\n";
  EXPECT_TRUE(bot.Finished()) << "no pide came of the dough:\n" << said;
  EXPECT_TRUE(log_.Contains("bot: saw the pide baked"));
}

}  // namespace
}  // namespace content
