// The level's living things in real frames at night, from 3 m where a player would stand: the
// woman behind her market stall (calm, and cowering once the monster comes by), the radio by
// the farmhouse's front wall with its lit dial, and the television by the dough roller, dark
// while the player is away and lighting the room once they come near. With BAZU_SHOTS set to a
// folder the frames are also written there as PNGs, to be looked at.
#include <gtest/gtest.h>

#include "content/level/LevelMap.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Label.h"
#include "game/ambient/TVController.h"
#include "game/delivery/MarketNPC.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class LivingLevelShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    LevelWindowTest::SetUp();
    player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
  }
  // The player `metres` from a place of the map, looking at it along `yaw` (0 north, 90 east).
  void StandBefore(const char* place, float metres, float yaw) {
    const Vec2 at = content::LevelMap::At(place);
    const float a = yaw * math::kDegToRad;
    const Vec2 from = at - Vec2(std::sin(a), std::cos(a)) * metres;
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition({from.x, content::LevelMap::kGroundHeight + 0.15f, from.y});
    mover->SetEnabled(true);
    player->joystickRight->rotX = yaw;
    player->joystickRight->rotY = 0;
  }
  Vec2 OnScreen(const Transform& t, Vec3 offset = Vec3(0)) {
    const auto s = Camera::Main(W())->WorldToScreenPoint(t.Position() + offset);
    return s ? Vec2(*s) : Vec2(-1);
  }

  game::PlayerController* player = nullptr;
};

TEST_F(LivingLevelShots, TheWomanBehindHerStallCalmAndCowering) {
  SceneObject& woman = *W().Find("Bystander");
  StandBefore("Bystander", 3.0f, 0.0f);
  const Picture calm = Shot("bystander-calm", 20);
  const Footprint body = Difference(woman, calm, Without(woman));
  ASSERT_GT(body.pixels, 200) << "she is seen over her counter";
  // Her red headscarf at the top of her: redder than anything round it.
  const Vec3 scarf = ColourAt(calm, OnScreen(woman.GetTransform().Find("Body/Head")->Object().GetTransform(), {0, 0.24f, 0}), 1);
  EXPECT_GT(scarf.r, 1.6f * scarf.g) << "the scarf reads red";
  const float calmTop = body.lo.y;
  // At her counter she talks, her line in a subtitle.
  StandBefore("Bystander", 2.4f, 0.0f);
  Shot("bystander-talking", 10);
  EXPECT_NE(woman.GetComponent<game::MarketNPC>()->captionText->text, "");
  StandBefore("Bystander", 3.0f, 0.0f);

  // The monster by her stall: she ducks and lifts her hands.
  auto* monster = W().FindObjectOfType<game::BazuBazuAI>();
  ASSERT_NE(monster, nullptr);
  monster->agent->Warp(woman.GetTransform().Position() + Vec3(3.5f, 0, 0.5f));
  const Picture scared = Shot("bystander-scared", 60);
  EXPECT_TRUE(woman.GetComponent<game::MarketNPC>()->isScared);
  monster->Object().SetActive(false);
  const Footprint cowering = Difference(woman, scared, Without(woman));
  monster->Object().SetActive(true);
  ASSERT_GT(cowering.pixels, 100);
  EXPECT_GT(cowering.lo.y, calmTop + 3.0f) << "her head lower than when calm";
}

TEST_F(LivingLevelShots, TheRadioWithItsLitDialByTheFrontWall) {
  SceneObject& radio = *W().Find("Radio");
  StandBefore("Radio", 3.0f, 270.0f);
  const Picture with = Shot("radio", 20);
  const Footprint set = Difference(radio, with, Without(radio));
  ASSERT_GT(set.pixels, 100);
  const Vec3 dial = ColourAt(with, OnScreen(radio.GetTransform().Find("Dial")->Object().GetTransform()), 0);
  EXPECT_GT(Luminance(dial), 0.45f) << "the dial glows amber";
  EXPECT_GT(dial.r, dial.b + 0.2f);
}

TEST_F(LivingLevelShots, TheTelevisionLightsTheRoomOnlyOnceThePlayerComesNear) {
  SceneObject& tv = *W().Find("Television");
  const Transform& screen = tv.GetTransform().Find("Screen")->Object().GetTransform();
  StandBefore("Television", 3.6f, 90.0f);
  const Picture off = Shot("television-off", 20);
  ASSERT_FALSE(tv.GetComponent<game::TVController>()->isTVOn);
  EXPECT_GT(Difference(tv, off, Without(tv)).pixels, 100) << "the dark set is seen by the flashlight";
  // Near it, first with the set kept from switching, then as it is.
  auto* set = tv.GetComponent<game::TVController>();
  set->SetEnabled(false);
  StandBefore("Television", 2.6f, 90.0f);
  const Picture dark = Run(20);
  set->SetEnabled(true);
  const Picture on = Shot("television-on", 60);
  ASSERT_TRUE(set->isTVOn);
  EXPECT_GT(Luminance(ColourAt(on, OnScreen(screen), 2)), 0.5f) << "the picture glows";
  EXPECT_LT(Luminance(ColourAt(dark, OnScreen(screen), 2)), 0.35f) << "a dark screen while off";
  // The floor in front of the set takes its light.
  const Vec2 floor = OnScreen(screen, {-0.9f, -0.8f, 0});
  EXPECT_GT(Luminance(ColourAt(on, floor, 3)), Luminance(ColourAt(dark, floor, 3)) + 0.03f);
}

}  // namespace
}  // namespace engine
