// The chickens that wander and lay, and the egg that breaks on its first collision once armed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Terrain.h"
#include "game/kitchen/ChickenAI.h"
#include "game/kitchen/EggBreaker.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;
using State = ChickenAI::ChickenState;

class ChickenTest : public testing::KitchenTest {
 protected:
  ChickenTest() {
    testing::RegisterItemTemplate("TestLaidEgg", false);
    auto ground = std::make_shared<engine::TerrainData>(61, Vec3(30, 10, 30));
    Make("Ground").AddComponent<engine::Terrain>(ground);
  }
  // Each call points animator_ and source_ at the new bird, so they describe the latest chicken
  // and not an earlier one.
  ChickenAI& Chicken() {
    engine::WorldBatch batch(W());
    engine::SceneObject& bird = Make("Chicken");
    bird.GetTransform().SetPosition({15, 0, 15});
    bird.AddComponent<engine::NavAgent>().radius = 0.2f;
    animator_ = &testing::AnimatorWith(bird, {"getEgg"}, {"isWalking", "isRunning"});
    source_ = &bird.AddComponent<engine::AudioSource>();
    ChickenAI& chicken = bird.AddComponent<ChickenAI>();
    chicken.audioSource = source_;
    chicken.eggSound = eggClip_;
    chicken.eggPrefab = "TestLaidEgg";
    engine::SceneObject& drop = Make("DropPoint", &bird.GetTransform());
    // A child of the bird, so the point moves and turns with it.
    drop.GetTransform().SetLocalPosition({0, 0.3f, -0.2f});
    chicken.eggDropPoint = &drop;
    return chicken;
  }

  engine::AudioClipPtr eggClip_ = testing::LongClip("cluck");
  engine::Animator* animator_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

TEST_F(ChickenTest, EggsComeAtRandomIntervalsWithinTheRangeWhateverTheChickenDoes) {
  ChickenAI& chicken = Chicken();
  const engine::SceneObject& drop = *chicken.eggDropPoint;
  std::vector<float> laid;
  float t = 0;
  while (t < 120) {
    const int before = Objects("Egg");
    const Vec3 want = drop.GetTransform().Position();  // the chicken moves after it lays
    Step();
    t += kFrame;
    if (Objects("Egg") > before) {
      laid.push_back(t);
      const engine::SceneObject& egg = *Named("Egg").back();
      EXPECT_NEAR(glm::length(egg.GetTransform().Position() - want), 0.0f, 1e-3f) << "laid at the drop point";
      // A quaternion and its negative are the same rotation, hence the absolute value; 1 means the
      // egg is laid unrotated.
      EXPECT_NEAR(std::abs(glm::dot(egg.GetTransform().Rotation(), engine::math::Identity())), 1.0f, 1e-5f);
    }
  }
  // Even at the longest interval of 25 seconds, eggs come at about 25, 50, 75 and 100, so 120
  // seconds hold at least four.
  ASSERT_GE(laid.size(), 4u);
  float previous = 0;
  for (float at : laid) {
    // A laying is noticed at the end of its frame, so an interval may be off by one frame either
    // way. The first is measured from the start of the run.
    EXPECT_GE(at - previous, 15.0f - kFrame);
    EXPECT_LE(at - previous, 25.0f + kFrame);
    previous = at;
  }
  EXPECT_EQ(testing::Fired(*animator_, "getEgg"), static_cast<int>(laid.size()));
  EXPECT_EQ(chicken.EggsLaid(), static_cast<int>(laid.size()));
}

TEST_F(ChickenTest, WithoutTemplateOrDropPointNoEggComesButTheChickenStillClucks) {
  struct Case {
    const char* what;
    bool prefab, point;
    int eggs;
  } cases[] = {{"both", true, true, 3}, {"no template", false, true, 0}, {"no drop point", true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "Chicken" || root->Name() == "Egg") W().Destroy(*root);
    // Completes the removal, so the case counts its own eggs and not those of the case before.
    W().FlushDestroyed();
    source_ = nullptr;
    ChickenAI& chicken = Chicken();
    // With no randomness left, laying falls due at about 1, 2 and 3 seconds, and the 3.5 second
    // run ends well clear of the fourth.
    chicken.eggLayIntervalMin = chicken.eggLayIntervalMax = 1;
    if (!c.prefab) chicken.eggPrefab.clear();
    if (!c.point) chicken.eggDropPoint = nullptr;
    const int sounds = Sounds();
    StepSeconds(3.5f);
    EXPECT_EQ(Objects("Egg"), c.eggs);
    EXPECT_EQ(Sounds() - sounds, 3);
  }
}

TEST_F(ChickenTest, AChickenPausesExactlyItsIdleTimeAndWalksOrRunsToPointsNearby) {
  ChickenAI& chicken = Chicken();
  chicken.idleDurationMin = chicken.idleDurationMax = 2;
  // Far beyond the 60 second run, so no cluck gets into the flap count at the end.
  chicken.eggLayIntervalMin = chicken.eggLayIntervalMax = 1000;
  chicken.flapSound = testing::LongClip("flap");
  std::vector<float> pauses;
  int walks = 0, runs = 0, legsMoving = 0;
  float idleSince = 0, t = 0;
  State last = State::Idle;
  const Vec3 start = chicken.GetTransform().Position();
  float farthest = 0;
  while (t < 60) {
    Step();
    t += kFrame;
    const State now = chicken.CurrentState();
    // Leaving Idle ends a pause and starts one trip, counted by the state it goes into.
    if (last == State::Idle && now != State::Idle) {
      pauses.push_back(t - idleSince);
      (now == State::Running ? runs : walks)++;
    }
    if (last != State::Idle && now == State::Idle) idleSince = t;
    // Checked in one direction: the flag implies the state, but a chicken may be in Walking while
    // its legs are still.
    if (animator_->GetBool("isWalking")) {
      EXPECT_EQ(now, State::Walking);
      ++legsMoving;
    }
    if (animator_->GetBool("isRunning")) {
      EXPECT_EQ(now, State::Running);
    }
    farthest = std::max(farthest, glm::length(chicken.GetTransform().Position() - start));
    last = now;
  }
  ASSERT_GE(pauses.size(), 4u);
  // Skips the first pause, whose start the loop did not see as a change into Idle.
  for (size_t i = 1; i < pauses.size(); ++i) EXPECT_NEAR(pauses[i], 2.0f, 1.5f * kFrame) << "pause " << i;
  EXPECT_GT(walks, 0);
  EXPECT_GT(legsMoving, 0);
  EXPECT_GT(farthest, 0.5f);
  // Allows 5 units a trip and 2 to spare: three walks and one run must stay within 22.
  EXPECT_LT(farthest, 5.0f * static_cast<float>(walks + runs) + 2.0f);
  EXPECT_EQ(Sounds(), runs) << "a flap for each run";
}

class EggTest : public testing::KitchenTest {
 protected:
  EggTest() {
    testing::RegisterItemTemplate("TestBrokenEgg", false);
    Floor();
  }
  // The box is 0.08 high, so an egg placed at y = 0.04 rests on the floor.
  EggBreaker& Egg(const Vec3& at, bool withTemplate = true) {
    engine::SceneObject& egg = Body("Egg", at, InteractionController::kPickableTag, 0.08f);
    EggBreaker& breaker = egg.AddComponent<EggBreaker>();
    if (withTemplate) breaker.brokenEggPrefab = "TestBrokenEgg";
    breaker.breakSound = crack_;
    return breaker;
  }
  engine::AudioClipPtr crack_ = testing::LongClip("crack");
};

// heldFor also picks the ending: below 5 seconds the egg is let go, otherwise it stays in the hand
// and is sent a collision.
struct DropCase {
  const char* what;
  float holdHeight;  // the egg is laid in the hand at this height
  float heldFor;     // seconds before it is let go
  bool broken;
};

TEST_F(EggTest, AnEggBreaksOnItsFirstCollisionOnceArmedAndNeverInTheHand) {
  // Time in the hand counts towards arming. Held for 0.4 seconds and dropped from 1.0, an egg
  // falls for about 0.45 and lands at 0.85, unarmed. It then lies still and stays whole although
  // it grows older, since resting brings no new collision.
  const DropCase cases[] = {
      {"let go at once: it lands unarmed", 1.5f, 0.0f, false},
      {"let go within the first second", 1.0f, 0.4f, false},
      {"let go after the first second", 1.5f, 1.1f, true},
      {"a soft contact is enough", 0.06f, 1.1f, true},
      {"bumped while in the hand", 1.5f, 5.0f, false},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Frees whatever an earlier case left in the hand before the eggs are destroyed; with an empty
    // hand it does nothing.
    hand_->ForceDrop();
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "Egg" || root->Name() == "BrokenEgg") W().Destroy(*root);
    W().FlushDestroyed();
    holdPoint_->GetTransform().SetPosition({0, c.holdHeight, 0});
    EggBreaker& egg = Egg({0, c.holdHeight, 0});
    engine::Ref<EggBreaker> alive(&egg);
    hand_->Pickup(egg.Object());
    StepSeconds(c.heldFor);
    if (c.heldFor < 5)
      hand_->ForceDrop();
    else
      egg.OnCollisionEnter(engine::Collision{});
    StepSeconds(1.5f);
    EXPECT_EQ(Objects("BrokenEgg"), c.broken ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(alive), !c.broken);
  }
}

TEST_F(EggTest, TheBrokenEggTakesItsPlaceWithAPositionalCrack) {
  EggBreaker& egg = Egg({1, 0.04f, 2});
  StepSeconds(1.1f);
  ASSERT_TRUE(egg.CanBreak());
  // Taken after the egg has settled, as the broken one must appear where the egg is and not where
  // it was first put.
  const Vec3 at = egg.GetTransform().Position();
  engine::SceneObject& stone = Body("Stone", {1, 0.04f, 2.5f});
  engine::Collision hit{.object = &stone};
  egg.OnCollisionEnter(hit);
  egg.OnCollisionEnter(hit);  // the same step, once more
  EXPECT_TRUE(egg.IsBroken());
  ASSERT_EQ(Objects("BrokenEgg"), 1);
  const engine::SceneObject& broken = *Find("BrokenEgg");
  EXPECT_NEAR(glm::length(broken.GetTransform().Position() - at), 0.0f, 1e-4f);
  // The crack plays on the broken egg, because the whole one is gone a step later and could not
  // finish the sound.
  const auto* sound = broken.GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->clip, crack_);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(sound->spatialBlend, 1.0f);
  EXPECT_EQ(sound->minDistance, 1.0f);
  EXPECT_EQ(sound->maxDistance, 7.0f);
  Step();
  EXPECT_EQ(Objects("Egg"), 0);
}

TEST_F(EggTest, WithoutABrokenEggTemplateTheEggGoesSilently) {
  EggBreaker& egg = Egg({0, 0.04f, 0}, false);
  StepSeconds(1.1f);
  // A collision that names no object must be accepted too.
  egg.OnCollisionEnter(engine::Collision{});
  Step();
  EXPECT_EQ(Objects("Egg"), 0);
  EXPECT_EQ(Objects("BrokenEgg"), 0);
  // The sound belongs to the broken egg, so with no template there is nothing to play it.
  EXPECT_EQ(Sounds(), 0);
}

TEST_F(EggTest, AnEggThatBreaksOnAnotherEggIsNamedInAWarning) {
  engine::Ref<EggBreaker> lower(&Egg({3, 0.04f, 0}));
  StepSeconds(1.1f);
  engine::Ref<EggBreaker> upper(&Egg({3, 0.5f, 0}));  // laid on top, unarmed
  // The upper egg drops 0.38 onto the lower one in about 0.3 seconds, and at 0.8 it is still too
  // young to break.
  StepSeconds(0.8f);
  EXPECT_FALSE(lower) << "the armed egg below broke";
  ASSERT_TRUE(upper);
  EXPECT_FALSE(upper->IsBroken()) << "the new egg was not armed yet";
  EXPECT_TRUE(log_.Contains("broke on another egg", engine::LogLevel::Warning));
  EXPECT_EQ(Objects("BrokenEgg"), 1);
}

}  // namespace
}  // namespace game
