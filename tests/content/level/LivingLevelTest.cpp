// The level's living things, wired as a player meets them: the radio plays from the start and
// switches through its tuning noise when used through the crosshair; the television comes on as
// the player nears it and goes dark after they have been away; the market woman talks to a
// player at her counter with a caption and cowers, crying out, when the monster passes; what is
// thrown knocks on landing; the testers' corner stands only when asked for. And none of it is in
// the way of the chores.
#include <algorithm>
#include <string>

#include "content/level/LevelMap.h"
#include "content/level/MarketFolkBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Label.h"
#include "game/ambient/DropSound.h"
#include "game/ambient/RadioPlayer.h"
#include "game/ambient/TVController.h"
#include "game/ambient/TestAddMoney.h"
#include "game/ambient/TestInteractable.h"
#include "game/delivery/MarketNPC.h"
#include "game/interaction/InteractionController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/JoystickRight.h"
#include "game/status/PrefKeys.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class LivingLevelTest : public testing::LevelFixture {
 protected:
  // The player `metres` from a place, facing it (yaw 0 north, 90 east), looking `pitch` down.
  void StandBefore(std::string_view place, float metres, float yaw, float pitch = 0) {
    const Vec2 at = LevelMap::At(place);
    const float a = yaw * math::kDegToRad;
    const Vec2 from = at - Vec2(std::sin(a), std::cos(a)) * metres;
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition({from.x, LevelMap::kGroundHeight + 0.15f, from.y});
    mover->SetEnabled(true);
    player->joystickRight->rotX = yaw;
    player->joystickRight->rotY = pitch;
  }
  template <typename T>
  T& On(const char* name) {
    SceneObject* o = W().Find(name);
    EXPECT_NE(o, nullptr) << name;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  static bool Heard(const Ref<AudioSource>& s) { return s && s->IsPlaying() && !s->mute; }
};

TEST_F(LivingLevelTest, TheRadioPlaysFromTheStartAndAUseThroughTheCrosshairTunesItOff) {
  auto& radio = On<game::RadioPlayer>("Radio");
  EXPECT_TRUE(radio.isOn);
  EXPECT_TRUE(Heard(radio.musicSource));
  ASSERT_TRUE(radio.tuneSource && radio.tuneSource->IsPlaying()) << "the tuning noise runs, muted, from the start";
  EXPECT_TRUE(radio.tuneSource->mute);

  StandBefore("Radio", 1.4f, 270.0f, 30.0f);
  Step(3);
  auto* crosshair = game::InteractionController::Instance();
  ASSERT_EQ(crosshair->Target(), &radio.Object()) << "the crosshair offers the radio";
  crosshair->OnInteractPressed();
  Step();
  EXPECT_TRUE(radio.isTransitioning);
  EXPECT_EQ(radio.Object().Tag(), "Untagged");
  EXPECT_TRUE(Heard(radio.tuneSource));
  EXPECT_FALSE(Heard(radio.musicSource));
  StepSeconds(2.1f);
  EXPECT_FALSE(radio.isOn);
  EXPECT_EQ(radio.Object().Tag(), "Radio") << "its own tag back after the switch";
  EXPECT_FALSE(Heard(radio.tuneSource));
  EXPECT_FALSE(Heard(radio.musicSource));
  EXPECT_TRUE(radio.musicSource->IsPlaying()) << "the tune runs on, muted, while the radio is off";
}

TEST_F(LivingLevelTest, TheTelevisionComesOnNearTheDoughRollerAndGoesDarkOnceThePlayerHasLeft) {
  auto& tv = On<game::TVController>("Television");
  const Light& light = On<Light>("ScreenLight");
  StandBefore("Television", 4.0f, 90.0f);
  Step(3);
  EXPECT_FALSE(tv.isTVOn);
  EXPECT_EQ(light.intensity, 0.0f);
  // Where a player rolling the dough stands.
  StandBefore("Television", 2.0f, 90.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(tv.isTVOn);
  EXPECT_TRUE(tv.noiseAudioSource->IsPlaying());
  // The picture flickers: its light changes from moment to moment.
  float lo = 1e9f, hi = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    lo = std::min(lo, light.intensity);
    hi = std::max(hi, light.intensity);
  }
  EXPECT_GT(lo, 0.0f);
  EXPECT_GT(hi - lo, 0.3f);
  StandBefore("Television", 6.0f, 90.0f);
  StepSeconds(1.5f);
  EXPECT_TRUE(tv.isTVOn);
  StepSeconds(0.7f);
  EXPECT_FALSE(tv.isTVOn);
  EXPECT_FALSE(tv.noiseAudioSource->IsPlaying());
  Step(2);
  EXPECT_EQ(light.intensity, 0.0f);
}

TEST_F(LivingLevelTest, TheMarketWomanTalksAtHerCounterAndCowersWhenTheMonsterPasses) {
  auto& woman = On<game::MarketNPC>("Bystander");
  ASSERT_TRUE(woman.aiTransform) << "she watches the monster";
  ASSERT_TRUE(woman.playerTransform);
  // In front of her counter.
  StandBefore("Bystander", 2.6f, 0.0f);
  Step(2);
  ASSERT_TRUE(woman.audioSource->IsPlaying()) << "a line for a player at her counter";
  const std::string said = woman.captionText->text;
  EXPECT_TRUE(std::any_of(std::begin(kBystanderLines), std::end(kBystanderLines),
                          [&said](game::ScreenText line) { return said == BystanderCaption(line); }))
      << "the caption shows her line: " << said;
  StepSeconds(3.0f);
  EXPECT_EQ(woman.captionText->text, "") << "the caption goes with the voice";

  auto* monster = W().FindObjectOfType<game::BazuBazuAI>();
  ASSERT_NE(monster, nullptr);
  monster->agent->Warp(woman.GetTransform().Position() + Vec3(3.5f, 0, 0.5f));
  StepSeconds(0.8f);
  EXPECT_TRUE(woman.isScared);
  EXPECT_TRUE(woman.hasPlayedScaredSound);
  EXPECT_TRUE(woman.npcAnimator->IsInState("BystanderCower"));
  EXPECT_TRUE(On<ParticleEffect>("Feet").IsAlive()) << "her flinch kicks up dust";
  const Vec2 away = LevelMap::At("Waypoint1");
  monster->agent->Warp({away.x, LevelMap::kGroundHeight, away.y});
  StepSeconds(1.0f);
  EXPECT_FALSE(woman.isScared);
  EXPECT_TRUE(woman.npcAnimator->IsInState("BystanderIdle"));
}

TEST_F(LivingLevelTest, ThrownThingsKnockOnLandingAfterSettlingInSilence) {
  for (const char* name : {"Flour", "Wood"}) {
    SCOPED_TRACE(name);
    SceneObject* item = W().Instantiate(name, Vec3(-6, LevelMap::kGroundHeight + 0.2f, 8), math::Identity());
    ASSERT_NE(item, nullptr);
    auto* knock = item->GetComponent<game::DropSound>();
    ASSERT_NE(knock, nullptr);
    ASSERT_TRUE(knock->dropClip);
    StepSeconds(1.0f);
    EXPECT_TRUE(knock->hasLanded);
    EXPECT_FALSE(knock->Source()->IsPlaying()) << "settling makes no sound";
    // Thrown down from a little above the ground.
    item->GetTransform().SetPosition(item->GetTransform().Position() + Vec3(0, 1.2f, 0));
    item->GetComponent<RigidBody>()->SetVelocity({0, -6, 0});
    bool heard = false;
    for (int i = 0; i < 30 && !heard; ++i) {
      Step();
      heard = knock->Source()->IsPlaying();
    }
    EXPECT_TRUE(heard) << "a throw onto the ground knocks";
    W().Destroy(*item);
  }
}

TEST_F(LivingLevelTest, NoneOfItStandsInTheWayOfTheChores) {
  NavigationWorld& nav = NavigationWorld::Of(W());
  const auto from = nav.SamplePosition({0, LevelMap::kGroundHeight, -4.5f}, 2.0f);
  ASSERT_TRUE(from);
  for (const char* place : {"KitchenTable", "DoughRoller", "WhiskStand", "RollerStand", "HideHouseCorner",
                            "MarketStall1", "HideBehindStalls"}) {
    SCOPED_TRACE(place);
    const Vec2 at = LevelMap::At(place);
    const auto goal = nav.SamplePosition({at.x, LevelMap::kGroundHeight, at.y}, 2.0f);
    ASSERT_TRUE(goal);
    const std::vector<Vec3> path = nav.CalculatePath(*from, *goal);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(glm::length(path.back() - *goal), 0.3f);
  }
  // The props and the woman stand clear of every named place but their own.
  for (const char* mine : {"Radio", "Television", "Bystander"}) {
    const Vec2 at = LevelMap::At(mine);
    for (const LevelPlace& p : LevelMap::Places()) {
      // Not the truck's road, the props themselves nor whole areas (the market square).
      if (std::string_view(p.name) == mine || p.kind == PlaceKind::Route || p.kind == PlaceKind::Prop || p.radius > 4)
        continue;
      EXPECT_GT(glm::length(p.at - at), p.radius + LevelMap::Get(mine).radius) << mine << " crowds " << p.name;
    }
  }
}

class TestCornerTest : public LivingLevelTest {};

TEST_F(TestCornerTest, StandsOnlyWhenTheTestersAskForIt) {
  EXPECT_EQ(W().Find("TestCorner"), nullptr) << "a player never stumbles on it";
  Prefs::SetInt(game::PrefKeys::kTestObjects, 1);
  ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
  Step();
  ASSERT_NE(W().Find("TestCorner"), nullptr);
  auto& lever = On<game::TestAddMoney>("TestLever");
  ASSERT_TRUE(lever.bazuBazu) << "the lever reaches the level's monster";
  auto& station = On<game::TestInteractable>("TestStation");
  EXPECT_TRUE(station.Object().CompareTag("Pickable"));
  Prefs::SetInt(game::PrefKeys::kTestObjects, 0);
}

}  // namespace
}  // namespace content
