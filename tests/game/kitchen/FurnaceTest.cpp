// The furnace: which wood it takes, the fire and its countdown, and the dough that bakes inside
// while the fire burns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/FurnaceController.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

const Vec3 kInside{0, 0.5f, 5};
const Vec3 kOutside{0, 0.5f, 9};

class FurnaceTest : public testing::KitchenTest {
 protected:
  FurnaceTest() {
    testing::RegisterItemTemplate("TestPide", false);
    testing::RegisterItemTemplate("TestSmoke", false);
    engine::WorldBatch batch(W());
    engine::SceneObject& oven = Volume("Furnace", kInside, Vec3(1.2f));
    furnace_ = &oven.AddComponent<FurnaceController>();
    furnace_->timeText = &Make("BurnTime", &oven.GetTransform()).AddComponent<engine::Label>();
    furnace_->fireEffectObject = &Make("Fire", &oven.GetTransform());
    engine::AudioSource& crackle = Make("FireSound", &oven.GetTransform()).AddComponent<engine::AudioSource>();
    crackle.clip = testing::LongClip("crackle");
    crackle.loop = true;
    furnace_->fireAudio = &crackle;
    furnace_->woodAddParticle = &Make("Sparks", &oven.GetTransform()).AddComponent<engine::ParticleEffect>();
    furnace_->addWoodSound = testing::LongClip("thud");
    furnace_->furnaceStartSound = testing::LongClip("whoosh");
    // Starts at three, the number of pieces that lights the fire, so a full load brings the
    // counter to exactly zero.
    counters_ = &Counters({3});
    furnace_->ingredientManager = counters_;
  }
  engine::SceneObject& Wood(const Vec3& at, const std::string& name = "Wood",
                            const std::string& tag = InteractionController::kPickableTag) {
    engine::SceneObject& wood = Body(name, at, tag);
    // There is no floor here, so with gravity the piece would drop out of the volume.
    wood.GetComponent<engine::RigidBody>()->SetUseGravity(false);
    return wood;
  }
  // Throws pieces of wood in one after another.
  void ThrowWood(int pieces) {
    for (int i = 0; i < pieces; ++i) {
      Wood(kInside);
      // Gives each piece a few frames to be taken before the next one appears in the same spot.
      Step(3);
    }
  }
  std::vector<std::string> Lines(const std::string& part) const {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log_.Lines())
      if (line.text.find(part) != std::string::npos) found.push_back(line.text);
    return found;
  }
  DoughBakeTimer& Dough(const Vec3& at) {
    engine::SceneObject& dough = Body("Dough", at);
    // Keeps the dough where it was put, so it leaves or enters the furnace only through Move and
    // its final position can be compared exactly.
    dough.GetComponent<engine::RigidBody>()->SetKinematic(true);
    DoughBakeTimer& bake = dough.AddComponent<DoughBakeTimer>();
    bake.bakedBreadPrefab = "TestPide";
    bake.smokeParticlePrefab = "TestSmoke";
    bake.bakeSoundClip = testing::LongClip("sizzle");
    bake.countdownText = &Make("Countdown").AddComponent<engine::Label>();  // it outlives the dough
    return bake;
  }
  void Move(engine::SceneObject& object, const Vec3& to) {
    object.GetTransform().SetPosition(to);
    // Passes the new position to physics at once, so the next step already tests overlaps there.
    SyncPhysics();
  }
  std::string BurnLabel() const {
    // A hidden label may still hold old text, so hiding gets its own value.
    return furnace_->timeText->Object().ActiveSelf() ? furnace_->timeText->text : "(hidden)";
  }

  FurnaceController* furnace_ = nullptr;
  IngredientManager* counters_ = nullptr;
};

TEST_F(FurnaceTest, ThreePiecesOfWoodLightTheFireAndAFourthIsIgnored) {
  Step();
  ASSERT_NE(furnace_->OneShotSource(), nullptr);
  EXPECT_EQ(furnace_->OneShotSource()->spatialBlend, 1.0f);
  EXPECT_EQ(BurnLabel(), "(hidden)");
  ThrowWood(3);
  EXPECT_EQ(Lines("Odun eklendi"), (std::vector<std::string>{"?? Odun eklendi (1/3)", "?? Odun eklendi (2/3)",
                                                              "?? Odun eklendi (3/3)"}));
  EXPECT_EQ(Objects("Wood"), 0) << "each piece burns";
  EXPECT_EQ(Missing(*counters_, 0), 0);
  EXPECT_TRUE(furnace_->IsBurning());
  EXPECT_TRUE(furnace_->fireEffectObject->ActiveSelf());
  EXPECT_TRUE(furnace_->fireAudio->IsPlaying());
  EXPECT_EQ(furnace_->woodAddParticle->IsPlaying(), true);

  // Remembered so that the fourth piece can be shown to add no line at all, whatever its wording.
  const size_t lines = log_.Lines().size();
  engine::SceneObject& fourth = Wood(kInside);
  Step(3);
  EXPECT_TRUE(fourth.ActiveSelf() && !fourth.IsDestroyPending()) << "wood is not taken while the fire burns";
  EXPECT_EQ(log_.Lines().size(), lines) << "and nothing is said";
  EXPECT_EQ(furnace_->CurrentWoodCount(), 3);
}

struct RefusedCase {
  const char* what;
  int required;
  const char* name;
  const char* tag;
  const char* line;  // nullptr: ignored silently
};

TEST_F(FurnaceTest, OnlyLooseWoodCountsAndAFurnaceNeedingNoneTakesNothing) {
  // With 0 required, a count of 0 is already enough, and the furnace says so. The other two pieces
  // fail on tag or name and leave the log empty; "Wood (1)" shows that the name is compared whole.
  const RefusedCase cases[] = {
      {"a furnace that needs no wood", 0, "Wood", "Pickable", "?? Fırın zaten yeterli odun aldı."},
      {"not tagged for carrying", 3, "Wood", "Untagged", nullptr},
      {"another name", 3, "Wood (1)", "Pickable", nullptr},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    furnace_->requiredWoodCount = c.required;
    log_.Clear();
    engine::SceneObject& wood = Wood(kInside, c.name, c.tag);
    Step(3);
    EXPECT_FALSE(wood.IsDestroyPending());
    EXPECT_FALSE(furnace_->IsBurning());
    EXPECT_EQ(furnace_->CurrentWoodCount(), 0);
    if (c.line)
      EXPECT_TRUE(log_.Contains(c.line));
    else
      EXPECT_TRUE(log_.Lines().empty());
    // Needed between cases: the first piece is proper wood, and once the next case asks for three
    // it would be accepted and spoil the count of 0.
    W().Destroy(wood);
  }
}

TEST_F(FurnaceTest, WoodCarriedInIsRefusedAndCountsOnceItIsLetGoInside) {
  // The carried piece starts outside, so it enters the volume while still in the hand.
  holdPoint_->GetTransform().SetPosition(kOutside);
  engine::SceneObject& wood = Wood(kOutside);
  hand_->Pickup(wood);
  Step(2);
  Move(*holdPoint_, kInside);
  Step(3);
  EXPECT_TRUE(log_.Contains("? Odun eldeyken fırına atılamaz."));
  EXPECT_EQ(hand_->GetCarriedObject(), &wood) << "it stays in the hand";
  EXPECT_EQ(furnace_->CurrentWoodCount(), 0);
  // The piece is already inside when it is let go and never enters again, so a furnace that looked
  // only at the moment of entry would miss it.
  hand_->ForceDrop();
  Step(3);
  EXPECT_EQ(furnace_->CurrentWoodCount(), 1);
  EXPECT_TRUE(log_.Contains("?? Odun eklendi (1/3)"));
}

TEST_F(FurnaceTest, LightingTicksOdunKoyOnlyDuringTask2) {
  struct Case {
    int task;
    bool ticked;
  } cases[] = {{2, true}, {0, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // A fire left from the previous case would make the furnace ignore the new wood.
    furnace_->StopFire();
    OpenTask(c.task);
    ThrowWood(3);
    EXPECT_TRUE(furnace_->IsBurning());
    // Row 0 belongs to whichever task is open, so the task is checked first and the row is read
    // only for task 2.
    EXPECT_EQ(tasks_->CurrentTaskID() == 2 && tasks_->IsChecklistItemTicked(0), c.ticked);
    EXPECT_EQ(tasks_->CurrentTaskID(), c.task);
  }
}

TEST_F(FurnaceTest, TheBurnTimeShowsWholeMinutesAndSeconds) {
  // Fractions are cut off, not rounded: 179.5 s is 2 minutes and 59.5 s, shown as "02:59", and the
  // last part of a second reads "00:00".
  const std::pair<float, const char*> cases[] = {{180, "03:00"}, {179.5f, "02:59"}, {9.9f, "00:09"},
                                                 {0.4f, "00:00"}, {61, "01:01"},     {600, "10:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FurnaceController::FormatBurnTime(seconds), text) << seconds;
}

TEST_F(FurnaceTest, AFireBurnsItsTimeDownThenTheFurnaceNeedsWoodAgain) {
  furnace_->burnDuration = 2.5f;
  ThrowWood(3);
  EXPECT_EQ(BurnLabel(), "00:02");
  std::vector<std::string> shown{BurnLabel()};
  while (furnace_->IsBurning()) {
    Step();
    // Keeps only changes, so many frames with the same text count as one entry and the sequence
    // does not depend on the frame length.
    if (BurnLabel() != shown.back()) shown.push_back(BurnLabel());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:02", "00:01", "00:00", "(hidden)"}));
  EXPECT_FALSE(furnace_->fireEffectObject->ActiveSelf());
  EXPECT_FALSE(furnace_->fireAudio->IsPlaying());
  EXPECT_EQ(furnace_->CurrentWoodCount(), 0);
  EXPECT_EQ(Missing(*counters_, 0), 3) << "the wood counter is back up by three";
  ThrowWood(1);
  // One, not four: the wood of the burnt-out fire no longer counts.
  EXPECT_EQ(furnace_->CurrentWoodCount(), 1);
}

TEST_F(FurnaceTest, TheCountdownRoundsUpWithASmallSec) {
  // Rounds up, unlike the burn time: 9.2 gives 10 while exactly 9 stays 9, so any time left shows
  // at least 1.
  const std::pair<float, const char*> cases[] = {{10, "10<size=25>sec</size>"},
                                                 {9.2f, "10<size=25>sec</size>"},
                                                 {9.0f, "9<size=25>sec</size>"},
                                                 {0.5f, "1<size=25>sec</size>"},
                                                 {0.01f, "1<size=25>sec</size>"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DoughBakeTimer::FormatCountdown(seconds), text) << seconds;
}

TEST_F(FurnaceTest, ADoughInTheBurningFurnaceBakesIntoAPideAndPays10) {
  // The first row is ticked beforehand because the fire is started by hand, without the wood that
  // would tick it.
  OpenTaskWithTicked(2, {"odun_koy"});
  furnace_->StartFire();
  DoughBakeTimer& dough = Dough(kInside);
  // Copied now, since the dough is gone by the time the pide's place is compared with it.
  const Vec3 at = dough.GetTransform().Position();
  engine::Label& label = *dough.countdownText;
  Step(2);
  EXPECT_TRUE(dough.IsInFurnace());
  EXPECT_EQ(label.text, "10<size=25>sec</size>");
  std::string last = label.text;
  engine::Ref<DoughBakeTimer> alive(&dough);
  // The reference is tested first because the dough may be destroyed during a step, and asking it
  // anything after that would be invalid.
  while (alive && !dough.HasBaked()) {
    // Taken before each step, so after the loop it holds the text of the frame before the bake.
    last = label.text;
    Step();
  }
  EXPECT_EQ(last, "1<size=25>sec</size>") << "the last second before the bake";
  EXPECT_EQ(label.text, "") << "gone in the frame of baking";
  Step();
  EXPECT_FALSE(alive);
  ASSERT_EQ(Objects("Pide"), 1);
  EXPECT_NEAR(glm::length(Find("Pide")->GetTransform().Position() - at), 0.0f, 1e-4f);
  EXPECT_EQ(Objects("TestSmoke"), 1);
  ASSERT_EQ(Objects("BakeSound"), 1);
  EXPECT_TRUE(Find("BakeSound")->GetComponent<engine::AudioSource>()->IsPlaying());
  EXPECT_EQ(wallet_->actualMoney, 10);
  EXPECT_TRUE(log_.Contains("?? Hamur pişti ! Pide + Smoke + Ses!"));
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(1)) << "pide_yap";
  // The next task does not open at once; the wait covers the delay after the last row is ticked.
  StepSeconds(1.4f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 3);
}

TEST_F(FurnaceTest, ADoughBakesOnlyWhileTheFireBurnsAndKeepsWhatItHasBaked) {
  DoughBakeTimer& dough = Dough(kInside);
  StepSeconds(3);
  EXPECT_TRUE(dough.IsInFurnace());
  EXPECT_EQ(dough.BakeTimer(), 0.0f) << "a cold furnace bakes nothing";
  EXPECT_EQ(dough.countdownText->text, "");

  furnace_->StartFire();
  StepSeconds(6);
  Move(dough.Object(), kOutside);
  Step(3);
  EXPECT_FALSE(dough.IsInFurnace());
  EXPECT_EQ(dough.countdownText->text, "");
  // Saved while the dough exists, since it is needed after the dough has baked away.
  const float baked = dough.BakeTimer();
  EXPECT_NEAR(baked, 6.0f, 0.1f);
  // The fire goes out and is lit again while the dough is outside, so the gathered time has to
  // outlast the fire as well as the move.
  furnace_->StopFire();
  furnace_->StartFire();
  Move(dough.Object(), kInside);
  engine::Ref<DoughBakeTimer> alive(&dough);
  float more = 0;
  // The limit ends the loop if the dough never bakes. About 6 s are done, so some 4 s remain; a
  // timer that restarted would need the full 10 and miss the tolerance.
  while (alive && more < 10) {
    Step();
    more += kFrame;
  }
  EXPECT_FALSE(alive);
  EXPECT_NEAR(more, 10.0f - baked, 0.1f) << "it goes on from where it was";
  EXPECT_EQ(Objects("Pide"), 1);
}

TEST_F(FurnaceTest, ABakeOutsideTask2LeavesTheTasksAlone) {
  OpenTask(1);
  furnace_->StartFire();
  // Shortened so that the bake falls well within the one second run below.
  Dough(kInside).requiredBakeTime = 0.5f;
  StepSeconds(1);
  EXPECT_EQ(Objects("Pide"), 1);
  EXPECT_EQ(tasks_->CurrentTaskID(), 1);
  // The pay does not depend on the task, unlike the checklist.
  EXPECT_EQ(wallet_->actualMoney, 10);
}

}  // namespace
}  // namespace game
