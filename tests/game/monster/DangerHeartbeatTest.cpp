// The player's heartbeat rises as the hunting monster comes near, and its breath follows it.
#include <gtest/gtest.h>

#include "game/monster/DangerHeartbeat.h"
#include "game/monster/MonsterBreathing.h"
#include "tests/game/delivery/TimedClip.h"
#include "tests/game/monster/MonsterFixture.h"

namespace game::testing {
namespace {

// The heart and its audio source sit on their own "Chest" object, so a test can set the distance
// by moving the chest and leave the monster where it stands.
class Heartbeat : public MonsterFixture {
 protected:
  void SetUp() override {
    MakeMonster({15, 0, 15});
    // This frame runs while the brain is still enabled, so the monster has started before it is
    // switched off.
    Step();
    // The brain is held: the tests set its state and where it stands.
    ai_->SetEnabled(false);
    ai_->isPassive = false;
    engine::SceneObject& chest = Make("Chest");
    beat_ = &chest.AddComponent<engine::AudioSource>();
    beat_->clip = ClipOf("beat", 1);
    heart_ = &chest.AddComponent<DangerHeartbeat>();
    heart_->monster = Ref<BazuBazuAI>(ai_);
    heart_->beat = Ref<engine::AudioSource>(beat_);
  }
  // The chest is raised 1.5 m above the monster's origin, so the straight-line distance is a
  // little more than `metres`: at 1 m it is about 1.8 m.
  void ChestAt(float metres) { heart_->GetTransform().SetPosition(MonsterAt() + Vec3(metres, 1.5f, 0)); }

  engine::AudioSource* beat_ = nullptr;
  DangerHeartbeat* heart_ = nullptr;
};

TEST_F(Heartbeat, ComesWithAHuntingMonsterNear) {
  struct Case {
    AIState state;
    bool passive;
    float metres, level;
  };
  // The limits come from the component, so retuning them keeps the cases valid. Level 0.5 at the
  // midpoint expects a straight-line fade between them.
  const float near = heart_->nearMetres, far = heart_->farMetres, mid = 0.5f * (near + far);
  // The rows share one heart, so each starts from the level the previous row left. The silent rows
  // at `near` show that state or passivity alone is enough to stop the beat.
  for (const Case c : {Case{AIState::Chase, false, far + 10, 0}, Case{AIState::Chase, false, mid, 0.5f},
                       Case{AIState::Chase, false, near, 1}, Case{AIState::Chase, false, 1, 1},
                       Case{AIState::Search, false, mid, 0.5f}, Case{AIState::Patrol, false, near, 0},
                       Case{AIState::Stunned, false, near, 0}, Case{AIState::Chase, true, near, 0}}) {
    ai_->state = c.state;
    ai_->isPassive = c.passive;
    ChestAt(c.metres);
    // The level moves gradually, so it needs time to settle before it is read.
    StepSeconds(2.5f);
    SCOPED_TRACE(::testing::Message() << BazuBazuAI::StateName(c.state) << (c.passive ? " asleep" : "") << " at "
                                    << c.metres << " m");
    EXPECT_NEAR(heart_->Level(), c.level, 0.02f);
    EXPECT_EQ(beat_->IsPlaying(), c.level > 0);
    if (c.level > 0) {
      // Volume scales from zero, while pitch runs from calmPitch to racingPitch: level 0.5 expects
      // half of maxVolume and the pitch midway between the two.
      EXPECT_NEAR(beat_->volume, heart_->maxVolume * c.level, 0.02f);
      EXPECT_NEAR(beat_->pitch, heart_->calmPitch + (heart_->racingPitch - heart_->calmPitch) * c.level, 0.02f);
    }
  }
}

TEST_F(Heartbeat, RisesSteadilyAsItClosesIn) {
  ai_->state = AIState::Chase;
  float last = 0.0f, largest = 0.0f;
  bool everFell = false;
  // The approach is 6 metres per second, starting 5 m outside the range so that the level begins
  // at zero.
  for (float metres = heart_->farMetres + 5; metres > 2; metres -= 6.0f * kFrame) {
    ChestAt(metres);
    Step();
    everFell |= heart_->Level() < last - 1e-6f;
    largest = std::max(largest, heart_->Level() - last);
    last = heart_->Level();
  }
  EXPECT_FALSE(everFell);
  // A full rise from 0 to 1 may take no less than riseSeconds, so one frame may add at most kFrame
  // / riseSeconds; the small extra absorbs rounding.
  EXPECT_LE(largest, kFrame / heart_->riseSeconds + 1e-5f) << "it creeps in";
  // The rate limit can leave the level behind the distance, so it gets a second to catch up and
  // must then reach exactly full.
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(heart_->Level(), 1.0f);
}

TEST_F(Heartbeat, TheBreathFollowsTheMonstersMood) {
  engine::AudioSource& breath = ai_->Object().AddComponent<engine::AudioSource>();
  breath.clip = ClipOf("breath", 3);
  MonsterBreathing& lungs = ai_->Object().AddComponent<MonsterBreathing>();
  lungs.monster = Ref<BazuBazuAI>(ai_);
  lungs.breath = Ref<engine::AudioSource>(&breath);
  struct Case {
    AIState state;
    bool passive;
    float volume;
  };
  // Stunned stands between two hunting rows, so the breath has to stop and then start again. The
  // last row repeats Patrol with the passive flag set, which must silence it.
  for (const Case c : {Case{AIState::Patrol, false, lungs.wanderingVolume}, Case{AIState::Chase, false, lungs.huntingVolume},
                       Case{AIState::Stunned, false, 0}, Case{AIState::Search, false, lungs.huntingVolume},
                       Case{AIState::Patrol, true, 0}}) {
    ai_->state = c.state;
    ai_->isPassive = c.passive;
    StepSeconds(2.0f);
    EXPECT_NEAR(breath.volume, c.volume, 1e-4f) << BazuBazuAI::StateName(c.state);
    EXPECT_EQ(breath.IsPlaying(), c.volume > 0) << BazuBazuAI::StateName(c.state);
  }
}

}  // namespace
}  // namespace game::testing
