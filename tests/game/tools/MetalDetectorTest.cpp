// The metal detector: its beeping and indicator by distance to the treasure, the spot marked
// after two seconds close by, and the detector put away; the treasure's placing and the chest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/tools/MetalDedektorController.h"
#include "game/tools/TreasureBox.h"
#include "game/tools/TreasureSpawner.h"
#include "tests/game/tools/ToolsFixture.h"

namespace game {
namespace {

using engine::Vec3;

// The index is the signal level: 1 to 3 by distance, while 0 is shown when the detector is put
// away and during the blink of level 1.
const std::vector<std::string> kSprites{"Signal0", "Signal1", "Signal2", "Signal3"};

// The detector sits on the player and measures to a treasure whose marker is its child. The
// spawner has no spawn points unless a test adds them, so the treasure stays where the test
// expects it.
class DetectorTest : public testing::ToolsTest {
 protected:
  DetectorTest() {
    engine::WorldBatch batch(W());
    player_ = &Make("Player");
    treasure_ = &Make("Treasure");
    marker_ = &Make("Marker", &treasure_->GetTransform());
    spawner_ = &Make("TreasureSpawner").AddComponent<TreasureSpawner>();
    spawner_->treasureObject = treasure_;
    spawner_->markerObject = marker_;
    detector_ = &player_->AddComponent<MetalDedektorController>();
    engine::SceneObject& panel = Make("DetectorPanel");
    panel_ = &panel.AddComponent<engine::PanelGroup>();
    // Starts invisible, so the fade-in is measured from 0.
    panel_->alpha = 0;
    detector_->canvasGroup = panel_;
    detector_->indicatorImage = &Make("Signal", &panel.GetTransform()).AddComponent<engine::Image>();
    detector_->indicatorSprites = kSprites;
    detector_->beepSource = &player_->AddComponent<engine::AudioSource>();
    detector_->beepClip = testing::LongClip("beep");
    detector_->openClip = testing::LongClip("switch");
    detector_->treasureFoundClip = testing::LongClip("found");
    detector_->treasureTransform = treasure_;
    detector_->playerTransform = player_;
  }
  // Gives the true distance only while the treasure is at the origin, where it stays as long as
  // the spawner has no points.
  void StandAt(float distance) { player_->GetTransform().SetPosition({0, 0, -distance}); }
  std::string Indicator() const { return detector_->indicatorImage->picture; }
  // Switches on and returns the times between the beeps of the next `seconds`.
  std::vector<double> BeepIntervals(float seconds) {
    detector_->ToggleDedektor(true);
    // Run before the recording starts, so that the switch sound does not form a false gap with the
    // first beep.
    Step();  // the switch and the first beep
    std::vector<double> starts = SoundStarts(seconds);
    std::vector<double> gaps;
    // Starts at 0.1, 0.2 and 0.3 s give two gaps of 0.1 s; with one start or none the list stays
    // empty.
    for (size_t i = 1; i < starts.size(); ++i) gaps.push_back(starts[i] - starts[i - 1]);
    return gaps;
  }

  engine::SceneObject* player_ = nullptr;
  engine::SceneObject* treasure_ = nullptr;
  engine::SceneObject* marker_ = nullptr;
  TreasureSpawner* spawner_ = nullptr;
  MetalDedektorController* detector_ = nullptr;
  engine::PanelGroup* panel_ = nullptr;
};

// One distance with what it must produce; level is an index into kSprites.
struct BeepCase {
  const char* what;
  float distance;
  int level;
  float cycle;  // seconds from one beep to the next
};

class DetectorBeeps : public DetectorTest, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(DetectorBeeps, OneBeepPerCycleAndTheIndicatorShowsTheLevel) {
  const BeepCase& c = GetParam();
  Step();
  StandAt(c.distance);
  detector_->ToggleDedektor(true);
  EXPECT_EQ(Indicator(), kSprites[static_cast<size_t>(c.level - 1)]) << "the beep blinks one level lower";
  // Long enough for the blink to be over, yet short of the next beep even in the fastest cycle of
  // 0.1 s.
  StepSeconds(0.07f);
  EXPECT_EQ(Indicator(), kSprites[static_cast<size_t>(c.level)]);

  // Off and on again, so that the measured beeps belong to a fresh run; BeepIntervals does the
  // switching on.
  detector_->ToggleDedektor(false);
  // Four gaps need five beeps, and a window of six cycles leaves room for those that end a little
  // late.
  const std::vector<double> gaps = BeepIntervals(6 * c.cycle);
  ASSERT_GE(gaps.size(), 4u);
  for (double gap : gaps) {
    // A gap may not be shorter than the cycle, apart from rounding. Upwards, two waits of at most
    // one frame too many, plus half a frame of margin, make the 2.5 frames.
    EXPECT_GE(gap, c.cycle - 1e-4);
    EXPECT_LE(gap, c.cycle + 2.5 * kFrame) << "each of the cycle's two waits ends on the next frame at most";
  }
}

// The cycle is 0.05 s for each metre, held between 0.1 and 1.5 s: 5 m gives 0.25 s, 1 m would give
// 0.05 s and is raised to 0.1, 40 m would give 2 s and is cut to 1.5. The cases at exactly 3 m and
// 10 m fix which level owns the boundary.
INSTANTIATE_TEST_SUITE_P(Distances, DetectorBeeps,
                         ::testing::Values(BeepCase{"within 2 m at the fastest", 1.0f, 3, 0.1f},
                                           BeepCase{"at exactly 3 m close", 3.0f, 3, 0.15f},
                                           BeepCase{"at 5 m medium", 5.0f, 2, 0.25f},
                                           BeepCase{"at exactly 10 m still medium", 10.0f, 2, 0.5f},
                                           BeepCase{"at 20 m once a second", 20.0f, 1, 1.0f},
                                           BeepCase{"at 25 m far", 25.0f, 1, 1.25f},
                                           BeepCase{"at 40 m at the slowest", 40.0f, 1, 1.5f}),
                         testing::CaseName<BeepCase>);

TEST_F(DetectorTest, ThePanelFadesInAndIsHiddenAtOnceWhenPutAway) {
  Step();
  detector_->ToggleDedektor(true);
  StepSeconds(0.1f);
  // Half-way after 0.1 s means a fade of about 0.2 s, so the reading at 0.25 s comes after its
  // end.
  EXPECT_NEAR(panel_->alpha, 0.5f, 0.1f);
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(panel_->alpha, 1.0f);
  detector_->ToggleDedektor(false);
  EXPECT_EQ(panel_->alpha, 0.0f);
  EXPECT_EQ(Indicator(), kSprites[0]);
  EXPECT_FALSE(detector_->beepSource->IsPlaying());
  // Read after the switching off, so a sound made by that itself is not taken for a beep.
  const int sounds = Sounds();
  StepSeconds(3.0f);
  EXPECT_EQ(Sounds(), sounds) << "no beep while put away";
}

TEST_F(DetectorTest, TwoSecondsCloseByMarkTheSpotAndOpenTheDiggingTask) {
  // The digging task opens only from this task; DuringAnotherTaskTheSpotIsOnlyMarked covers the
  // other case.
  ShowTaskNow(TreasureSpawner::kDetectorTask);
  Step();
  ASSERT_FALSE(marker_->ActiveSelf()) << "hidden on the first frame";
  StandAt(1.0f);
  detector_->ToggleDedektor(true);
  // Short of the 20 x 0.1 = 2.0 s that are needed. The 0.5 s below bring it to 2.3 s, which leaves
  // room for waits that end a frame late.
  StepSeconds(1.8f);
  EXPECT_FALSE(detector_->TreasureMarked());
  StepSeconds(0.5f);
  EXPECT_TRUE(detector_->TreasureMarked()) << "after 20 beeps of 0.1 s";
  EXPECT_TRUE(marker_->ActiveSelf());
  EXPECT_EQ(tasks_->CurrentTaskID(), TreasureSpawner::kDiggingTask);
}

TEST_F(DetectorTest, OneCycleOutOfRangeStartsTheCountAgain) {
  Step();
  StandAt(1.0f);
  detector_->ToggleDedektor(true);
  StepSeconds(1.5f);
  // At 3.5 m the cycle is 3.5 x 0.05 = 0.175 s, so the 0.2 s below see one through.
  StandAt(3.5f);
  StepSeconds(0.2f);  // one cycle of 0.175 s at the medium level
  StandAt(1.0f);
  StepSeconds(1.8f);
  // 1.5 s before and 1.8 s after would be well over two seconds together, so no mark here shows
  // that the count was cleared and not merely paused.
  EXPECT_FALSE(detector_->TreasureMarked());
  StepSeconds(0.6f);
  EXPECT_TRUE(detector_->TreasureMarked());
}

TEST_F(DetectorTest, DuringAnotherTaskTheSpotIsOnlyMarked) {
  ShowTaskNow(2);
  // Half a metre still beeps at the limit of 0.1 s, so the same two seconds apply.
  StandAt(0.5f);
  detector_->ToggleDedektor(true);
  StepSeconds(2.5f);
  EXPECT_TRUE(marker_->ActiveSelf());
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
}

TEST_F(DetectorTest, TakenUpAgainTheDetectorFindsTheSpotAgain) {
  Step();
  StandAt(1.0f);
  detector_->ToggleDedektor(true);
  StepSeconds(2.5f);
  ASSERT_TRUE(detector_->TreasureMarked());
  detector_->ToggleDedektor(false);
  EXPECT_FALSE(detector_->TreasureMarked());
  EXPECT_EQ(detector_->CloseTime(), 0.0f);
  // Hidden by hand, or the last expectation would pass on the marker left from the first find.
  marker_->SetActive(false);
  detector_->ToggleDedektor(true);
  StepSeconds(2.5f);
  EXPECT_TRUE(detector_->TreasureMarked());
  EXPECT_TRUE(marker_->ActiveSelf()) << "marked a second time";
}

TEST_F(DetectorTest, ADetectorMissingItsPartsWarnsAndStaysSilent) {
  Step();
  // Taken away after the first frame, so a detector that started complete loses a part before it
  // is switched on.
  detector_->treasureTransform.Reset();
  const int sounds = Sounds();
  detector_->ToggleDedektor(true);
  StepSeconds(2.0f);
  EXPECT_EQ(Sounds() - sounds, 1) << "the switch only";
  EXPECT_TRUE(log_.Contains("\"Player\"", engine::LogLevel::Warning));
}

TEST_F(DetectorTest, TheTreasureGoesToOneOfTheSpawnPoints) {
  std::vector<engine::SceneObject*> points;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& p = Make("TreasurePoint");
    // The points differ in place (x of 10, 20, 30) and in turn (30, 60, 90 degrees), and none is
    // at the origin where the treasure starts. A treasure left unmoved, or given one point's place
    // and another's rotation, therefore fails.
    p.GetTransform().SetPositionAndRotation({10.0f * static_cast<float>(i + 1), 0, 4}, engine::math::FromEuler({0, 30.0f * static_cast<float>(i + 1), 0}));
    points.push_back(&p);
    spawner_->spawnPoints.emplace_back(&p);
  }
  Step();
  const Vec3 at = treasure_->GetTransform().Position();
  bool onAPoint = false;
  for (engine::SceneObject* p : points)
    if (p->GetTransform().Position() == at) {
      onAPoint = true;
      EXPECT_LT(engine::math::Angle(p->GetTransform().Rotation(), treasure_->GetTransform().Rotation()), 0.01f);
    }
  EXPECT_TRUE(onAPoint);
}

TEST_F(DetectorTest, WithoutSpawnPointsTheTreasureStaysWhereItWas) {
  // Away from the origin, so a reset to zero would be noticed.
  treasure_->GetTransform().SetPosition({7, 0, 7});
  Step();
  EXPECT_EQ(treasure_->GetTransform().Position(), Vec3(7, 0, 7));
}

TEST_F(DetectorTest, ASecondSpawnerRemovesItself) {
  engine::SceneObject& second = Make("TreasureSpawner2");
  second.AddComponent<TreasureSpawner>();
  // The second spawner is looked for only after a frame, by which time its removal has taken
  // effect.
  Step();
  EXPECT_EQ(TreasureSpawner::Instance(), spawner_);
  EXPECT_EQ(Find("TreasureSpawner2"), nullptr);
}

class ChestTest : public testing::ToolsTest {};

TEST_F(ChestTest, TheChestOpensOnceAndLeavesPlay) {
  engine::SceneObject& chest = Make("Chest");
  chest.SetTag("Pickable");
  engine::BoxCollider& box = chest.AddComponent<engine::BoxCollider>();
  TreasureBox& lid = chest.AddComponent<TreasureBox>();
  lid.animator = &testing::AnimatorWith(chest, {TreasureBox::kOpenTrigger});
  lid.audioSource = &chest.AddComponent<engine::AudioSource>();
  lid.openSound = testing::LongClip("creak");
  lid.openEffect = &chest.AddComponent<engine::ParticleEffect>();
  Step();
  EXPECT_TRUE(lid.CanInteract(nullptr));
  const int sounds = Sounds();
  lid.Interact();
  EXPECT_FALSE(lid.CanInteract(nullptr));
  // A second use in the same frame, while the component still exists: the lid itself has to refuse
  // it, and the counts of 1 below prove that it did.
  lid.Interact();
  // Both are fetched through the lid before the step, because afterwards the lid is gone while the
  // animator and the effect live on with the chest.
  const engine::Animator& animator = *lid.animator;
  const engine::ParticleEffect& effect = *lid.openEffect;
  Step();  // the chest's usable part is gone from here on
  EXPECT_EQ(testing::Fired(animator, TreasureBox::kOpenTrigger), 1);
  EXPECT_EQ(Sounds() - sounds, 1);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(chest.Tag(), "Untagged");
  EXPECT_FALSE(box.Enabled());
  EXPECT_EQ(chest.GetComponent<TreasureBox>(), nullptr);
  EXPECT_EQ(chest.GetComponent<IInteractable>(), nullptr) << "the crosshair has nothing to offer";
}

}  // namespace
}  // namespace game
