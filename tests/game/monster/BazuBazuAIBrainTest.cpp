// The monster's brain on a small navigation world: patrol, the waypoint choice of each
// difficulty, chase, search, the ignore timer, the voice lines, the footsteps and passive mode.
#include <gtest/gtest.h>

#include <array>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/status/PrefKeys.h"
#include "tests/game/monster/MonsterFixture.h"

namespace game::testing {
namespace {

// The brain is driven through its public fields: a test sets them up on ai_, steps the world, and
// then reads the state, the agent's destination and speed, the animator flags and the voices.
// Turning the sensor off (null) isolates patrol from the chase, and canDoJumpscare = false keeps a
// chase from ending in a catch. The two helpers below turn agent and sound state into values that
// can be compared.
class BazuBazuAIBrainTest : public MonsterFixture {
 protected:
  // Which of `points` lies nearest the agent's destination.
  size_t NearestPoint(const std::vector<Vec3>& points) const {
    // Index 0 is also the answer for an empty list, so callers must pass at least one point. The
    // strict comparison below keeps the lower index on a tie.
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i)
      if (Flat(points[i], agent_->Destination()) < Flat(points[best], agent_->Destination())) best = i;
    return best;
  }
  // Null references are skipped, and each remaining source must be both muted and stopped. An
  // empty list therefore counts as silent.
  bool OwnSoundsMutedAndSilent() const {
    for (const Ref<engine::AudioSource>& s : ai_->myAudioSources)
      if (s && (!s->mute || s->IsPlaying())) return false;
    return true;
  }
};

TEST_F(BazuBazuAIBrainTest, WithOneWaypointItWalksThereWaitsAndStays) {
  const struct {
    // Level 2 is Medium, which heads for the waypoint itself, and level 1 is Easy, which adds a
    // random offset of up to 5 m. The extra 0.1 in both radii is tolerance.
    int difficulty;
    float wanderRadius;  // how far from the waypoint its destinations may lie
  } cases[] = {{2, 0.1f}, {1, 5.0f + 0.1f}};
  for (const auto& c : cases) {
    // The stored level is read when the brain starts, so it must be written before the monster is
    // made and first stepped.
    engine::Prefs::SetInt(PrefKeys::kDifficulty, c.difficulty);
    const Vec3 waypoint(20, 0, 15);
    engine::SceneObject& point = MakePoint("Waypoint", waypoint);
    MakeMonster({10, 0, 15});
    ai_->patrolPoints = {&point};
    ai_->sensor = nullptr;  // nothing to distract it
    Step();
    EXPECT_LE(Flat(agent_->Destination(), waypoint), c.wanderRadius);
    ASSERT_TRUE(StepUntil([&] { return Flat(MonsterAt(), agent_->Destination()) < 0.3f; }, 10)) << c.difficulty;

    std::vector<Vec3> destinations{agent_->Destination()};
    // 720 frames leave time for several waits and new picks after the first arrival.
    for (int i = 0; i < 60 * 12; ++i) {
      Step();
      // Only a change of more than 1 cm from the last entry is recorded, so picking the same spot
      // again adds nothing, while a return to an earlier spot would count again.
      if (Flat(agent_->Destination(), destinations.back()) > 0.01f) destinations.push_back(agent_->Destination());
    }
    for (const Vec3& d : destinations) EXPECT_LE(Flat(d, waypoint), c.wanderRadius) << c.difficulty;
    if (c.difficulty == 2) {
      EXPECT_EQ(destinations.size(), 1u) << "picks the same waypoint again and stays";
      EXPECT_LT(Flat(MonsterAt(), waypoint), 0.3f);
    } else {
      // Three entries mean the first destination and at least two further picks that landed
      // somewhere else.
      EXPECT_GE(destinations.size(), 3u) << "the random offset moves it around the waypoint";
    }
    // Destroyed objects go at the end of a frame, so the Step after these calls clears this case's
    // monster and waypoint before the next case builds its own.
    W().Destroy(ai_->Object());
    W().Destroy(point);
    Step();
  }
}

TEST_F(BazuBazuAIBrainTest, MediumAndHardPreferWaypointsNearThePlayer) {
  const std::vector<Vec3> corners{{5, 0, 5}, {25, 0, 5}, {5, 0, 25}, {25, 0, 25}};
  MakeMonster({15, 0, 15});
  for (const Vec3& c : corners) ai_->patrolPoints.emplace_back(&MakePoint("Waypoint", c));
  ai_->sensor = nullptr;
  // The first frame runs the start, which applies the stored difficulty. Stepping here keeps that
  // from overriding the levels the cases set.
  Step();
  const struct {
    AIDifficulty difficulty;
    Vec3 player;
    // Expected share of the picks for each corner, in the order of `corners`.
    std::array<double, 4> share;
  } cases[] = {
      // Near the first corner only: 0.75 of the picks, plus a quarter of the uniform rest.
      {AIDifficulty::Medium, {5, 0.05f, 8}, {0.8125, 0.0625, 0.0625, 0.0625}},
      {AIDifficulty::Hard, {5, 0.05f, 8}, {0.8125, 0.0625, 0.0625, 0.0625}},
      {AIDifficulty::Medium, {15, 0.05f, 15}, {0.25, 0.25, 0.25, 0.25}},  // 14 m from each
      {AIDifficulty::Easy, {5, 0.05f, 8}, {0.25, 0.25, 0.25, 0.25}},
  };
  constexpr int kPicks = 4000;
  for (const auto& c : cases) {
    // Reseeding for each case makes its counts repeatable and independent of the cases before it.
    engine::Random::Seed(11);
    ai_->SetDifficulty(c.difficulty);
    PutPlayer(c.player);
    std::array<int, 4> count{};
    for (int i = 0; i < kPicks; ++i) {
      ai_->PickPatrolPoint();
      // The pick is not returned, so it is read back from the agent's destination. The corners are
      // 20 m apart, so Easy's offset of up to 5 m cannot carry a pick over to another corner.
      ++count[NearestPoint(corners)];
    }
    // The widest spread is at a share of 0.25: sqrt(0.25 * 0.75 / 4000) is about 0.0068, and four
    // times that is 0.027, just under the 0.03 allowed.
    for (size_t i = 0; i < 4; ++i)  // four standard deviations at the most
      EXPECT_NEAR(count[i] / double(kPicks), c.share[i], 0.03) << int(c.difficulty) << " corner " << i;
  }
}

TEST_F(BazuBazuAIBrainTest, SetDifficultyClampsAndChangesOnlyWhatDiffers) {
  auto look = std::make_shared<engine::Material>();
  auto horror = std::make_shared<engine::Material>();
  MakeMonster({15, 0, 15});
  engine::MeshRenderer& skin = ai_->Object().AddComponent<engine::MeshRenderer>(nullptr, look);
  ai_->targetRenderer = &skin;
  ai_->horrorMaterial = horror;
  ai_->voiceSource = &ai_->Object().AddComponent<engine::AudioSource>();
  // A pitch that differs from Hard's 0.8, so that leaving Hard shows whether the speaker's own
  // pitch comes back.
  ai_->voiceSource->pitch = 1.2f;
  ai_->patrolPoints = {&MakePoint("Waypoint", {20, 0, 20})};
  Step();
  EXPECT_EQ(ai_->difficulty, AIDifficulty::Medium) << "no stored difficulty: Medium";

  // The order matters, because the brain carries its level from case to case. Levels outside 1 to
  // 3 are clamped, 7 repeats Hard while already on it, and the final 2 checks that the first
  // material and pitch are restored.
  const struct {
    int level;
    AIDifficulty difficulty;
  } cases[] = {{-5, AIDifficulty::Easy}, {0, AIDifficulty::Easy},  {1, AIDifficulty::Easy}, {2, AIDifficulty::Medium},
               {3, AIDifficulty::Hard},  {7, AIDifficulty::Hard},  {2, AIDifficulty::Medium}};
  for (const auto& c : cases) {
    ai_->SetDifficulty(c.level);
    EXPECT_EQ(ai_->difficulty, c.difficulty) << c.level;
    const bool hard = c.difficulty == AIDifficulty::Hard;
    EXPECT_EQ(skin.GetMaterial(), hard ? horror : look) << c.level;
    EXPECT_FLOAT_EQ(ai_->voiceSource->pitch, hard ? 0.8f : 1.2f) << c.level;
  }

  // The same difficulty again: nothing applied, no new point drawn.
  ai_->voiceSource->pitch = 0.5f;
  // The same seed is set before and after the call. Had SetDifficulty drawn a number, `next` would
  // be the second of the sequence and differ from the first one drawn below.
  engine::Random::Seed(5);
  ai_->SetDifficulty(AIDifficulty::Medium);
  const uint32_t next = engine::Random::NextBits();
  engine::Random::Seed(5);
  EXPECT_EQ(next, engine::Random::NextBits()) << "no random draw";
  // The 0.5 fits neither Hard nor Medium, so it survives only if the call changed nothing.
  EXPECT_EQ(ai_->voiceSource->pitch, 0.5f);
}

TEST_F(BazuBazuAIBrainTest, TheStoredDifficultyAppliesAtTheStart) {
  // The value is stored before the monster exists, since it is read at the start. With nothing
  // stored the result would be Medium, so Hard can only come from here.
  engine::Prefs::SetInt(PrefKeys::kDifficulty, 3);
  MakeMonster({15, 0, 15});
  Step();
  EXPECT_EQ(ai_->difficulty, AIDifficulty::Hard);
}

TEST_F(BazuBazuAIBrainTest, LosingSightSearchesTheLastSeenPlaceAndSeeingAgainChasesWithoutTheFoundLine) {
  MakeMonster({15, 0, 5});
  ai_->foundVoiceClips = {LongClip("found")};
  // Without this the chase would reach the player and turn into a catch instead of a search.
  ai_->canDoJumpscare = false;
  Step();
  PutPlayerAhead(8);
  // The sensor looks four times a second, so half a second always spans at least one full pass.
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  Step(3);
  EXPECT_TRUE(ai_->voiceSource->IsPlaying()) << "the found line goes on after the chase begins";

  PutPlayer({29, 0.05f, 2});  // well out of its cone now
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Search; }, 0.5f));
  // It heads for the place where it last saw the player, not for where the player stands now.
  EXPECT_LT(Flat(agent_->Destination(), ai_->lastSeenPos), 0.3f);
  Step();
  EXPECT_EQ(agent_->speed, ai_->chaseSpeed);
  EXPECT_TRUE(animator_->GetBool("isRunning"));
  ASSERT_TRUE(StepUntil([&] { return agent_->IsStopped(); }, 6)) << "waits at the last seen place";
  EXPECT_EQ(ai_->state, AIState::Search);
  EXPECT_FALSE(animator_->GetBool("isRunning"));

  // The player is placed along the monster's facing, so it is turned first.
  ai_->GetTransform().SetForward(Vec3(15, 0, 15) - MonsterAt());  // towards the middle of the ground
  PutPlayerAhead(7);
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  Step(2);
  EXPECT_FALSE(ai_->voiceSource->IsPlaying()) << "no found line the second time";
  // The player stands still from here on, so a drop of more than 2 m within a second can only come
  // from the monster's own run. This also shows that the agent, stopped at the last seen place,
  // was released.
  const float before = Flat(MonsterAt(), player_->GetTransform().Position());
  StepSeconds(1.0f);
  EXPECT_LT(Flat(MonsterAt(), player_->GetTransform().Position()), before - 2.0f) << "it runs again";
}

TEST_F(BazuBazuAIBrainTest, TheSearchGivesUpAfterItsIdleTime) {
  MakeMonster({15, 0, 5});
  ai_->canDoJumpscare = false;
  Step();
  PutPlayerAhead(6);
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  PutPlayer({29, 0.05f, 29});
  // The idle time counts from the arrival, so the clock below starts when the agent stops.
  ASSERT_TRUE(StepUntil([&] { return agent_->IsStopped(); }, 8));
  // The two waits bracket the limit: 0.2 s before it the search still goes on, and after another
  // 0.4 s, 0.2 s past it, the patrol must be back.
  StepSeconds(ai_->searchIdleTime - 0.2f);
  EXPECT_EQ(ai_->state, AIState::Search);
  StepSeconds(0.4f);
  EXPECT_EQ(ai_->state, AIState::Patrol);
  EXPECT_FALSE(agent_->IsStopped());
}

TEST_F(BazuBazuAIBrainTest, ChaseMusicRestartsOnASightingAndFadesWhenTheChaseEnds) {
  MakeMonster({15, 0, 5});
  engine::AudioSource& music = Make("ChaseMusic").AddComponent<engine::AudioSource>();
  music.clip = LongClip("drums");
  music.loop = true;
  ai_->chaseMusicSource = &music;
  // At 0.5 a second the fade from full volume takes two seconds, slow enough to be caught halfway.
  ai_->musicFadeSpeed = 0.5f;
  ai_->canDoJumpscare = false;
  Step();
  PutPlayerAhead(8);
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.volume, 1.0f);

  mover_->SetEnabled(false);  // out of its sight from the next pass on
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Search; }, 0.5f));
  StepSeconds(1);
  // One second at 0.5 a second takes 1.0 down to 0.5. The tolerance covers the frames between the
  // change of state and this check.
  EXPECT_NEAR(music.volume, 0.5f, 0.05f) << "half a volume unit a second";
  EXPECT_TRUE(music.IsPlaying());

  // Seen again from the search while fading: the music goes on at its lowered volume.
  PutPlayerAhead(7);
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  EXPECT_TRUE(music.IsPlaying());
  // A restart would have put the volume back to 1, so anything below 0.6 shows that the same
  // playback went on.
  EXPECT_LT(music.volume, 0.6f);

  // Lost again and faded out: it stops, and the next sighting from a search starts it at full volume.
  mover_->SetEnabled(false);
  // From below 0.6 the fade needs at most 1.2 s, and up to a quarter second passes before the loss
  // is noticed, so 3 s is ample.
  ASSERT_TRUE(StepUntil([&] { return !music.IsPlaying(); }, 3));
  EXPECT_EQ(music.volume, 0.0f);
  // The search must not have run out yet, because the sighting that follows has to come from
  // Search and not from Patrol.
  ASSERT_EQ(ai_->state, AIState::Search);
  PutPlayerAhead(5);
  ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.volume, 1.0f);
}

TEST_F(BazuBazuAIBrainTest, OnHardALegMayBeRunAtChaseSpeed) {
  // Chances of 1 and 0 take the luck out of the draw. The Medium case has chance 1 and still
  // walks, so the chance counts on Hard alone.
  const struct {
    int difficulty;
    float runChance;
    bool runs;
  } cases[] = {{3, 1, true}, {3, 0, false}, {2, 1, false}};
  for (const auto& c : cases) {
    engine::Prefs::SetInt(PrefKeys::kDifficulty, c.difficulty);
    MakeMonster({5, 0, 15});
    ai_->hardRunChance = c.runChance;
    ai_->sensor = nullptr;
    engine::SceneObject& point = MakePoint("Waypoint", {25, 0, 15});
    ai_->patrolPoints = {&point};
    // Ten frames are enough to pick the point and set off, and far too few to finish the 20 m leg,
    // so the speed and flags read below belong to the leg itself.
    Step(10);
    EXPECT_EQ(ai_->runBetweenPoints, c.runs) << c.difficulty << " " << c.runChance;
    EXPECT_EQ(agent_->speed, c.runs ? ai_->chaseSpeed : ai_->walkSpeed) << c.difficulty << " " << c.runChance;
    EXPECT_EQ(animator_->GetBool("isRunning"), c.runs);
    EXPECT_EQ(animator_->GetBool("isWalking"), !c.runs);
    W().Destroy(ai_->Object());
    W().Destroy(point);
    Step();
  }
}

TEST_F(BazuBazuAIBrainTest, WhileTheIgnoreTimerRunsItPatrolsPastAVisiblePlayer) {
  MakeMonster({15, 0, 5});
  Step();
  // The timer is set after the first frame and before the player comes into view, so no sighting
  // can slip in ahead of it.
  ai_->ignorePlayerTimer = 2;
  PutPlayerAhead(6);
  StepSeconds(1.8f);
  EXPECT_EQ(ai_->state, AIState::Patrol);
  // This rules out the other explanation for the patrol, that the player was simply out of view.
  EXPECT_FALSE(sensor_->GetVisibleObjects().empty()) << "it does see the player";
  // About 0.2 s of the timer is left and the next pass may take another 0.25 s, so the chase is
  // due within 0.45 s.
  EXPECT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.6f));
}

TEST_F(BazuBazuAIBrainTest, AVoiceLineNeverRepeatsWhileThereIsAnother) {
  MakeMonster({15, 0, 15});
  Step();
  // The audio helper is called directly on the brain, so that a hundred picks need no stepping in
  // between.
  MonsterAudio audio(*ai_);
  const struct {
    int clips;
  } cases[] = {{1}, {2}, {3}};
  for (const auto& c : cases) {
    BazuBazuAI::Clips clips;
    for (int i = 0; i < c.clips; ++i) clips.push_back(LongClip("line"));
    // The caller keeps the index of the last line, and PlayRandomVoice reads and updates it.
    // Starting from -1 means that nothing has been played yet.
    int32_t last = -1;
    // Parentheses give c.clips zeros. Braces would make a list of the two values instead.
    std::vector<int> used(c.clips, 0);
    for (int i = 0; i < 100; ++i) {
      const int32_t before = last;
      audio.PlayRandomVoice(clips, last);
      ASSERT_GE(last, 0);
      ++used[last];
      EXPECT_EQ(ai_->voiceSource->clip, clips[last]);
      EXPECT_TRUE(ai_->voiceSource->IsPlaying());
      // A single clip has to repeat, so the rule is checked from two clips up, where two clips
      // must strictly alternate.
      if (c.clips > 1) {
        EXPECT_NE(last, before) << c.clips << " clips, play " << i;
      }
    }
    for (int n : used) EXPECT_GT(n, 0) << c.clips << " clips: every line is heard";
  }
}

TEST_F(BazuBazuAIBrainTest, NoFootstepsStandingStillAndTheFirstAsSoonAsItMoves) {
  MakeMonster({10, 0, 15});
  ai_->sensor = nullptr;
  ai_->footstepSource = monsterFeet_;
  // Two surfaces with their own clips, so that the ground found under the monster decides which
  // set is used.
  ai_->footstepData = {{"Sand", {LongClip("sand")}}, {"Grass", {LongClip("grass1"), LongClip("grass2")}}};
  Step();
  engine::AudioWorld& audio = engine::AudioWorld::Of(W());
  StepSeconds(3);
  EXPECT_EQ(audio.ActiveVoiceCount(), 0) << "no waypoints: it stands and makes no sound";

  ai_->patrolPoints = {&MakePoint("Waypoint", {25, 0, 15})};
  // The waypoint was added after the start, so the pick is asked for here.
  ai_->PickPatrolPoint();
  int movingFrame = -1, stepFrame = -1;
  // Stops at the first audible step or after 120 frames. Movement is recorded before the sound in
  // each pass, so both can fall on the same frame.
  for (int frame = 0; frame < 120 && stepFrame < 0; ++frame) {
    Step();
    if (movingFrame < 0 && glm::length(agent_->Velocity()) > MonsterAudio::kMovingSpeed) movingFrame = frame;
    if (audio.ActiveVoiceCount() > 0) stepFrame = frame;
  }
  ASSERT_GE(movingFrame, 0);
  EXPECT_LE(stepFrame - movingFrame, 1) << "the first step comes on the first moving frame";
  EXPECT_EQ(ai_->ground, "Grass");
  StepSeconds(2);
  // The voices add up because each step plays a long clip that is still sounding. With a delay of
  // 0.5 s that makes 1 + 2 / 0.5 = 5, give or take one for where the steps fall.
  EXPECT_NEAR(audio.ActiveVoiceCount(), 1 + 2 / ai_->walkStepDelay, 1) << "a step every half second";
}

TEST_F(BazuBazuAIBrainTest, NoLivesLeftMakeItPassiveUntilTheRevive) {
  MakeMonster({15, 0, 5});
  ai_->searchVoiceClips = {LongClip("hum")};
  // No delay, so the search line is already playing when the lives run out and there is something
  // to silence.
  ai_->searchDelayRange = {0, 0};
  ai_->canDoJumpscare = true;
  Step();
  StepSeconds(0.5f);
  ASSERT_TRUE(ai_->voiceSource->IsPlaying());
  // Three lives are the full set, so the third loss is the one that turns the monster passive on
  // the next frame.
  for (int i = 0; i < 3; ++i) status_->LoseLife();
  Step();
  EXPECT_TRUE(ai_->isPassive);
  EXPECT_FALSE(ai_->canDoJumpscare);
  EXPECT_TRUE(agent_->IsStopped());
  EXPECT_TRUE(OwnSoundsMutedAndSilent());

  // Three metres ahead and in plain view, where an awake monster would start a chase.
  PutPlayerAhead(3);
  const Vec3 at = MonsterAt();
  StepSeconds(2);
  EXPECT_EQ(ai_->state, AIState::Patrol) << "it ignores the player";
  EXPECT_LT(Flat(MonsterAt(), at), 0.05f);
  EXPECT_FALSE(ai_->voiceSource->IsPlaying());
  EXPECT_FALSE(player_->controlsLocked);

  // The revive: the panel goes, the lives come back and the monster wakes.
  status_->HideGameOverImmediate();
  status_->ResetLives();
  // The monster is woken through the status object's own reference to it, which thereby gets
  // checked too.
  status_->bazuBazuAI->SetPassive(false);
  Step();
  EXPECT_FALSE(ai_->isPassive);
  EXPECT_TRUE(ai_->canDoJumpscare);
  EXPECT_FALSE(ai_->voiceSource->mute);
  // The player has not moved since it was put 3 m ahead, so waking alone must bring on the chase.
  EXPECT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.5f));
}

}  // namespace
}  // namespace game::testing
