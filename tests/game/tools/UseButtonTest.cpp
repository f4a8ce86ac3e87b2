// What the hand does with the special objects: the metal detector switched by taking and
// letting go, the revolver drawn with its display, the golden statue's finish (once), and the
// use button digging with the shovel or firing the revolver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Terrain.h"
#include "game/status/PrefKeys.h"
#include "game/tools/ShovelController.h"
#include "game/tools/TerrainDigSystem.h"
#include "tests/game/tools/HandToolsFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Tests put an object in the hand through Pickup, press the use button through the hand and read
// the effect from the gun, the detector, the run's status or the dig count. Those that dig call
// Ground() first, then take the shovel, turn the view down and step a frame so that the aim finds
// the ground before the press.
class UseButtonTest : public testing::HandToolsTest {
 protected:
  UseButtonTest() {
    // The detector is left out of this list, so holding it must not bring up the use button.
    hand_->usableObjectNames = {"ShovelDigger", "Revolver"};
    // The win sequence needs a scene to load. The scene registry is static and outlives the world,
    // hence the Clear in the destructor.
    engine::Scenes::Register(0, "Menu", [](engine::World& w) { w.CreateObject("MenuRoot"); });
  }
  ~UseButtonTest() override { engine::Scenes::Clear(); }

  // Flat ground 1 m high round the player, tagged for digging, with the digging service on it.
  TerrainDigSystem& Ground() {
    engine::WorldBatch batch(W());
    engine::SceneObject& ground = Make("Ground");
    ground.SetTag(InteractionController::kDiggableTag);
    ground.GetTransform().SetPosition({-10, 0, -10});
    // 81 samples over 20 m lie 0.25 m apart, and a stored height of 0.5 in a 2 m tall terrain
    // gives the 1 m ground.
    auto data = std::make_shared<engine::TerrainData>(81, Vec3(20, 2, 20));
    for (float& h : data->MutableHeights()) h = 0.5f;
    terrain_ = &ground.AddComponent<engine::Terrain>(data);
    ground.AddComponent<engine::TerrainCollider>();
    TerrainDigSystem& dig = Make("TerrainDigging").AddComponent<TerrainDigSystem>();
    dig.terrain = terrain_;
    return dig;
  }
  // The lowest ground of the terrain, in metres.
  float Deepest() const {
    // Stored heights are fractions, so the search starts from the full 1.0. Untouched ground gives
    // 0.5 × 2 = 1 m, and anything less means a hole. Ground() must have run, as terrain_ is null
    // until then.
    float low = 1.0f;
    for (float h : terrain_->Data().Heights()) low = std::min(low, h);
    return low * terrain_->Data().Size().y;
  }
  ShovelController& TakeShovel() {
    engine::SceneObject& item = Item("ShovelDigger", 1.0f);
    ShovelController& shovel = item.AddComponent<ShovelController>();
    // The animator is set before the pickup, and swings are counted by how often its dig trigger
    // fired.
    shovel.animator = &testing::AnimatorWith(item, {ShovelController::kDigTrigger});
    hand_->Pickup(item);
    return shovel;
  }
  int Swings(const ShovelController& s) const { return testing::Fired(*s.animator, ShovelController::kDigTrigger); }
  void LookDown() { view_->GetTransform().SetEulerAngles({30, 0, 0}); }

  engine::Terrain* terrain_ = nullptr;
};

TEST_F(UseButtonTest, ARevolverByAnyNameBeginningSoIsDrawnWithItsDisplayAndTheUseButton) {
  RevolverGun& gun = Revolver(5, "Revolver (bought)");
  // The gun component sits on a child; the hand takes the parent.
  engine::SceneObject& revolver = gun.Object().GetTransform().Parent()->Object();
  Step();
  hand_->Pickup(revolver);
  EXPECT_TRUE(ammoPanel_->ActiveSelf());
  EXPECT_EQ(AmmoText(), "3/5");
  EXPECT_EQ(testing::Fired(*gun.animator, RevolverGun::kDrawTrigger), 1);
  EXPECT_TRUE(useButton_->ActiveSelf());
  hand_->OnUseButtonPressed();
  EXPECT_EQ(gun.GetCurrentAmmo(), 2);
  hand_->Drop();
  EXPECT_FALSE(ammoPanel_->ActiveSelf());
  EXPECT_FALSE(useButton_->ActiveSelf());
}

TEST_F(UseButtonTest, TheDetectorIsOnWhileItIsHeld) {
  engine::SceneObject& detector = Item("MetalDetector 2000", 1.0f);
  // Hidden beforehand, so that a button showing after the pickup could only have been switched on
  // by it.
  useButton_->SetActive(false);
  hand_->Pickup(detector);
  EXPECT_TRUE(detector_->IsActive());
  EXPECT_FALSE(useButton_->ActiveSelf()) << "not a tool of the use button";
  hand_->Drop();
  EXPECT_FALSE(detector_->IsActive());
  hand_->Pickup(detector);
  EXPECT_TRUE(detector_->IsActive());
  // The forced drop has to switch the detector off just as the ordinary one does.
  hand_->ForceDrop();
  EXPECT_FALSE(detector_->IsActive());
}

TEST_F(UseButtonTest, TheGoldenStatueFinishesTheRunOnceAndTheMenuFollowsTheWinDelay) {
  status_->StartTimer();
  StepSeconds(1.0f);
  engine::SceneObject& statue = Item("BazuBazuGolden", 1.0f);
  hand_->Pickup(statue);
  // Read after the pickup has stopped the timer, so the saved times can be compared with it
  // exactly. Last and best agree because this is the only run.
  const float run = status_->elapsed;
  EXPECT_GT(run, 0.9f);
  EXPECT_FALSE(status_->timerActive);
  EXPECT_EQ(wallet_->actualMoney, 100000);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kGameWon), 1);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kAllWons), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(PrefKeys::kLastRunTime), run);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(PrefKeys::kBestRunTime), run);
  EXPECT_EQ(testing::Fired(*status_->winAnimator, "in"), 1);

  // Taking the statue again must leave the money, the win count and the animation trigger as they
  // were.
  hand_->Drop();
  hand_->Pickup(statue);
  EXPECT_EQ(wallet_->actualMoney, 100000) << "the statue pays once";
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kAllWons), 1);
  EXPECT_EQ(testing::Fired(*status_->winAnimator, "in"), 1);

  engine::Time::SetTimeScale(0.0f);  // the win delay runs on real time
  // Stops 0.1 s short of the delay, when no load may be pending; the 0.2 s step below then crosses
  // it.
  StepSeconds(status_->winDelay - 0.1f);
  EXPECT_FALSE(W().SceneLoadPending());
  EXPECT_FALSE(status_->loadingGroup->Object().ActiveSelf());
  StepSeconds(0.2f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(W().ActiveScene().name, "Menu");
}

TEST_F(UseButtonTest, TheShovelDigsOnEveryPressButSwingsOncePerCooldown) {
  TerrainDigSystem& dig = Ground();
  ShovelController& shovel = TakeShovel();
  LookDown();
  Step();
  // If the aim missed the ground, the presses below would only be empty swings and the dig count
  // would prove nothing.
  ASSERT_EQ(aim_->hittingObject.Get(), &terrain_->Object());
  hand_->OnUseButtonPressed();
  // No frame passes between the two presses, so the second surely falls within the cool-down.
  hand_->OnUseButtonPressed();
  EXPECT_EQ(Swings(shovel), 1);
  EXPECT_EQ(dig.DigCount(), 2) << "the second press digs during the cool-down";
  EXPECT_LT(Deepest(), 1.0f);
}

TEST_F(UseButtonTest, LookingAtAnythingElseTheShovelSwingsEmptyWhenReady) {
  TerrainDigSystem& dig = Ground();
  ShovelController& shovel = TakeShovel();
  Item("Crate", 1.5f, "Untagged");
  Step();
  hand_->OnUseButtonPressed();
  hand_->OnUseButtonPressed();
  EXPECT_EQ(Swings(shovel), 1);
  // Long enough for the cool-down to run out, so the third press swings again, while the dig count
  // stays 0 throughout.
  StepSeconds(1.6f);
  hand_->OnUseButtonPressed();
  EXPECT_EQ(Swings(shovel), 2);
  EXPECT_EQ(dig.DigCount(), 0);
}

TEST_F(UseButtonTest, TheShovelInTheHandNeverStopsTheDigRay) {
  TerrainDigSystem& dig = Ground();
  // Half a metre straight ahead of the view, the held shovel would be the first thing a plain ray
  // meets.
  hold_->GetTransform().SetLocalPosition({0, 0, 0.5f});  // the shovel right on the view's axis
  TakeShovel();
  LookDown();
  Step();
  hand_->OnUseButtonPressed();
  EXPECT_EQ(dig.DigCount(), 1);
}

TEST_F(UseButtonTest, GroundNotTaggedForDiggingIsNotDug) {
  TerrainDigSystem& dig = Ground();
  terrain_->Object().SetTag("Untagged");
  TakeShovel();
  LookDown();
  Step();
  // Called directly, without the hand, so the tag has to be checked on the aim's own path.
  aim_->DigAtRay();
  EXPECT_EQ(dig.DigCount(), 0);
}

TEST_F(UseButtonTest, UseWithEmptyHandsDoesNothing) {
  // The revolver exists but is never picked up, so its 3 rounds must remain.
  RevolverGun& gun = Revolver();
  Step();
  hand_->OnUseButtonPressed();
  EXPECT_EQ(gun.GetCurrentAmmo(), 3);
}

}  // namespace
}  // namespace game
