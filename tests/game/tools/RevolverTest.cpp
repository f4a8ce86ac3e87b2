// The revolver: its bullets and cylinder, the shot and its cool-down, the stun of the monster
// hit by name, and the ammunition boxes' sale with their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraShake.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/PrefKeys.h"
#include "game/tools/BulletModel.h"
#include "tests/game/tools/HandToolsFixture.h"

namespace game {
namespace {

using engine::Vec3;

class RevolverTest : public testing::HandToolsTest {
 protected:
  // Takes the revolver in hand through the crosshair, as the player does.
  RevolverGun& TakeRevolver(int slots = 5) {
    RevolverGun& gun = Revolver(slots);
    Step();
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning void.
    EXPECT_TRUE(PressInteract());
    Step();
    return gun;
  }
  // One flag for each slot in the order of bulletRenderers, true where the bullet is shown.
  static std::vector<bool> Cylinder(const RevolverGun& gun) {
    std::vector<bool> shown;
    for (const auto& bullet : gun.bulletRenderers) shown.push_back(bullet->ActiveSelf());
    return shown;
  }
  static int Fired(const RevolverGun& gun, const char* trigger) { return testing::Fired(*gun.animator, trigger); }
  // Something with a collider straight ahead, `distance` from the eye.
  engine::SceneObject& Target(const std::string& name, float distance) {
    return ItemAt(name, {0, testing::kEyeHeight, distance}, "Untagged");
  }
  // An ammunition box at the side, on sale for `price`.
  BulletModel& Box(int price) {
    // Off to the side, so that the box is not in the line of aim; the tests call Interact on the
    // returned sale directly.
    engine::SceneObject& box = ItemAt("AmmoBox", {3, 0, 3}, "Untagged");
    BuyableItem& tag = ForSale(box, price);
    tag.notInstant = true;
    BulletModel& sale = box.AddComponent<BulletModel>();
    Step();
    return sale;
  }
};

TEST_F(RevolverTest, ANewRevolverHoldsThreeBulletsAndDrawsWithTheDisplay) {
  RevolverGun& gun = TakeRevolver();
  EXPECT_EQ(gun.GetCurrentAmmo(), 3);
  // Slots fill from the front, so three bullets show in the first three of five.
  EXPECT_EQ(Cylinder(gun), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(Fired(gun, RevolverGun::kDrawTrigger), 1);
  EXPECT_TRUE(ammoPanel_->ActiveSelf());
  EXPECT_EQ(AmmoText(), "3/5");
}

TEST_F(RevolverTest, ThreeShotsEmptyItAndTheFourthPullOnlyClicks) {
  RevolverGun& gun = TakeRevolver();
  for (int shot = 0; shot < 3; ++shot) {
    hand_->OnUseButtonPressed();
    // Outlasts the cool-down, also after the last shot, so the fourth pull is refused for want of
    // bullets and not for coming too soon.
    StepSeconds(0.5f);
  }
  EXPECT_EQ(gun.GetCurrentAmmo(), 0);
  EXPECT_EQ(Fired(gun, RevolverGun::kShootTrigger), 3);
  EXPECT_EQ(Cylinder(gun), (std::vector<bool>(5, false)));
  EXPECT_EQ(AmmoText(), "0/5");
  const int sounds = Sounds();
  hand_->OnUseButtonPressed();
  Step();
  EXPECT_EQ(Sounds() - sounds, 1) << "the click";
  EXPECT_EQ(Fired(gun, RevolverGun::kShootTrigger), 3);
  EXPECT_TRUE(gun.CanShoot()) << "an empty pull starts no cool-down";
}

TEST_F(RevolverTest, EveryShotShakesTheView) {
  engine::CameraShake& shake = view_->AddComponent<engine::CameraShake>();
  TakeRevolver();
  // Makes sure that drawing the gun does not shake the view, so the shaking below belongs to the
  // shot.
  ASSERT_FALSE(shake.IsShaking());
  hand_->OnUseButtonPressed();
  Step();
  EXPECT_TRUE(shake.IsShaking());
}

TEST_F(RevolverTest, TwoPullsWithinTheCooldownFireOnce) {
  RevolverGun& gun = TakeRevolver();
  hand_->OnUseButtonPressed();
  StepSeconds(0.3f);
  hand_->OnUseButtonPressed();
  EXPECT_EQ(gun.GetCurrentAmmo(), 2);
  // 0.55 s after the first shot but only 0.25 s after the refused pull. That the third pull fires
  // shows that a refused one does not start the cool-down again: 3 bullets, then 2, still 2, then
  // 1.
  StepSeconds(0.25f);
  hand_->OnUseButtonPressed();
  EXPECT_EQ(gun.GetCurrentAmmo(), 1);
}

TEST_F(RevolverTest, AHitOnTheMonstersObjectStunsItAndOtherHitsAreOnlyLogged) {
  engine::SceneObject& monster = Make("Monster");
  BazuBazuAI& ai = monster.AddComponent<BazuBazuAI>();
  ai.SetEnabled(false);  // standing still: only its stun is looked at
  status_->bazuBazuAI = &ai;
  engine::SceneObject& crate = Target("Crate", 6);
  RevolverGun& gun = TakeRevolver();

  hand_->OnUseButtonPressed();
  EXPECT_TRUE(log_.Contains("Vurulan obje: Crate"));
  EXPECT_FALSE(ai.isRagdoll);

  // The crate stands at 6 m in the same line and would stop the ray before it reached the body at
  // 20 m.
  W().Destroy(crate);
  // The name of the object hit decides the stun, so this child carries it while the monster above
  // it has another.
  engine::SceneObject& body = Target(RevolverGun::kMonsterName, 20);
  body.GetTransform().SetParent(&monster.GetTransform(), true);
  StepSeconds(0.6f);
  hand_->OnUseButtonPressed();
  EXPECT_TRUE(log_.Contains("Vurulan obje: BazuBazu"));
  EXPECT_TRUE(ai.isRagdoll) << "stunned";

  Target("Wall", 60);  // beyond the range of 50 m
  W().Destroy(body);
  StepSeconds(0.6f);
  // Taken just before the shot, so that any line the miss wrote would change the count.
  const size_t lines = log_.Lines().size();
  hand_->OnUseButtonPressed();
  // The third bullet is gone, so the shot was really fired and missed, and was not held back by
  // the cool-down.
  EXPECT_EQ(gun.GetCurrentAmmo(), 0);
  EXPECT_FALSE(log_.Contains("Vurulan obje: Wall"));
  EXPECT_EQ(log_.Lines().size(), lines) << "a miss says nothing";
}

TEST_F(RevolverTest, AddingBulletsStopsAtTheCylindersSize) {
  RevolverGun& gun = Revolver(5);
  Step();
  // 3 + 10 would be 13; the five slots cap it.
  gun.AddAmmo(10);
  EXPECT_EQ(gun.GetCurrentAmmo(), 5);
  EXPECT_EQ(Cylinder(gun), (std::vector<bool>(5, true)));
  // Lets the load sound of the first filling start before the count is read.
  Step();
  const int sounds = Sounds();
  gun.AddAmmo(1);
  Step();
  EXPECT_EQ(Sounds(), sounds) << "a full cylinder takes nothing and plays no load sound";
}

// One sale: the cylinder's size, the bullets in it beforehand, and the outcome. The text is looked
// for on the ammunition display after a sale and on the information panel after a refusal.
struct SaleCase {
  const char* what;
  int slots;
  int loaded;
  bool sold;
  const char* text;
};

class AmmoSale : public RevolverTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(AmmoSale, ABoxSellsOneBulletOnlyIntoAFreeSlot) {
  const SaleCase& c = GetParam();
  RevolverGun& gun = TakeRevolver(c.slots);
  // A new gun holds 3, so this adds 1 or 2 bullets to reach the case's number.
  gun.AddAmmo(c.loaded - gun.GetCurrentAmmo());
  ASSERT_EQ(gun.GetCurrentAmmo(), c.loaded);
  Earn(100);
  BulletModel& box = Box(40);
  box.Interact();
  EXPECT_EQ(gun.GetCurrentAmmo(), c.loaded + (c.sold ? 1 : 0));
  // 100 less the price of 40 leaves 60; a refusal costs nothing.
  EXPECT_EQ(wallet_->actualMoney, c.sold ? 60 : 100);
  EXPECT_EQ(box.Object().GetComponent<BuyableItem>()->Enabled(), c.sold) << "a refusal takes the box off sale";
  EXPECT_EQ(c.sold ? AmmoText() : InfoText(), c.text);
}

// The third case still has a slot empty, which sets the limit of five loaded bullets apart from
// the size of the cylinder.
INSTANTIATE_TEST_SUITE_P(
    Slots, AmmoSale,
    ::testing::Values(SaleCase{"four of five sells the fifth", 5, 4, true, "5/5"},
                      SaleCase{"five of five is refused", 5, 5, false, "You need <b>1</b> free ammo slot."},
                      SaleCase{"five of six is refused all the same", 6, 5, false, "You need <b>1</b> free ammo slot."}),
    testing::CaseName<SaleCase>);

TEST_F(RevolverTest, ABoxUsedWithoutTheGunWarnsAndSellsPlainlyAfterwards) {
  RevolverGun& gun = Revolver();
  // The gun component is on the barrel, but what the hand picks up is the item above it.
  engine::SceneObject& revolver = gun.Object().GetTransform().Parent()->Object();
  // Something else in the hand, so the hand is not empty and yet holds no gun.
  hand_->Pickup(ItemAt("Flour", {-3, 0, 3}));
  BulletModel& box = Box(40);
  box.Interact();
  EXPECT_EQ(InfoText(), "Bring your gun with you for add bullet!");
  EXPECT_FALSE(box.Object().GetComponent<BuyableItem>()->Enabled());

  hand_->Pickup(revolver);
  ASSERT_EQ(wallet_->actualMoney, 0);
  // The refusal has left the sale tag disabled, so this use goes past its balance test: 3 bullets
  // become 4 and an empty wallet goes to -40.
  box.Interact();
  EXPECT_EQ(gun.GetCurrentAmmo(), 4);
  EXPECT_EQ(wallet_->actualMoney, -40) << "off sale, it sells without the balance test";
}

TEST_F(RevolverTest, TheWarningIsInTheLanguageStoredWhenItShows) {
  Revolver();
  hand_->Pickup(ItemAt("Flour", {-3, 0, 3}));
  BulletModel& box = Box(40);
  // Changed after the box and the panel exist, so the text has to follow the setting at the moment
  // of showing and not one read at the start.
  engine::Prefs::SetInt(PrefKeys::kLanguage, 1);
  box.Interact();
  EXPECT_EQ(InfoText(), "Mermi eklemek için silahını yanında getir!");
  engine::Prefs::SetInt(PrefKeys::kLanguage, 0);  // switched in the settings
  box.Interact();
  EXPECT_EQ(InfoText(), "Bring your gun with you for add bullet!");
}

}  // namespace
}  // namespace game
