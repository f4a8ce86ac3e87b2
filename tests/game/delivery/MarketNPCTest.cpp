// The market bystander: frightened by the monster (once a cry per approach), talking to a
// player close by at most once every 15 s and only once quiet, never the same line twice in a
// row, silent while frightened, and calm about missing parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/delivery/MarketNPC.h"
#include "tests/game/delivery/TimedClip.h"
#include "tests/game/kitchen/KitchenFixture.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::Vec3;
using testing::ClipOf;

// Drives a bystander through real frames and reads what its fields, animator and audio source
// show. The fixture keeps player and monster about 141 units away, beyond both ranges, and a test
// brings one or both close and steps the world. LinesOver turns changes of dialogCooldown into a
// list of spoken lines, which the timing and no-repeat tests share. The distance and timing tables
// reuse one bystander and must reset its voice and cooldown per case; the missing-parts test
// builds a fresh one each time.
constexpr Vec3 kFar{100, 0, 100};

class MarketNPCTest : public engine::testing::WorldTest {
 protected:
  MarketNPCTest() {
    // A high limit, so that the voice counts in the tests are not cut short by it.
    audio_ = &W().AddSystem<engine::AudioWorld>(engine::AudioSettings{.maxVoices = 1024});
    Make("Ears").AddComponent<engine::AudioListener>();
    engine::WorldBatch batch(W());
    engine::SceneObject& body = Make("Bystander");
    npc_ = &body.AddComponent<MarketNPC>();
    npc_->npcAnimator = &testing::AnimatorWith(body, {}, {"scared"});
    npc_->audioSource = &body.AddComponent<engine::AudioSource>();
    // Long enough for the first cry to be sounding still when the second approach is counted.
    npc_->scaredClip = testing::LongClip("scream");
    npc_->dialogClips = {ClipOf("hello", 2), ClipOf("fresh pide", 2)};
    player_ = &Make("Player");
    monster_ = &Make("BazuBazu");
    npc_->playerTransform = player_;
    npc_->aiTransform = monster_;
    Put(*player_, kFar);
    Put(*monster_, kFar);
  }
  static void Put(engine::SceneObject& o, const Vec3& at) { o.GetTransform().SetPosition(at); }
  bool Scared() const { return npc_->npcAnimator->GetBool("scared"); }
  int Voices() const { return audio_->ActiveVoiceCount(); }
  float Now() const { return static_cast<float>(engine::Time::GameTime()); }
  // Steps `seconds` and lists when each line began and which it was.
  std::vector<std::pair<float, int>> LinesOver(float seconds) {
    std::vector<std::pair<float, int>> lines;
    // Starts from the present value, so a cooldown set by a test just before the call is not taken
    // for a line.
    float cooldown = npc_->dialogCooldown;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      const float before = Now();
      Step();
      // A new dialogCooldown is the sign that a line began. This works because the field is set as
      // a line starts and then stays put; a value counted down every frame would be listed as a
      // line per frame. The time is taken before the step, and since that holds for each entry the
      // gaps are unaffected.
      if (npc_->dialogCooldown != cooldown) lines.emplace_back(before, npc_->lastDialog);
      cooldown = npc_->dialogCooldown;
    }
    return lines;
  }

  engine::AudioWorld* audio_ = nullptr;
  MarketNPC* npc_ = nullptr;
  engine::SceneObject* player_ = nullptr;
  engine::SceneObject* monster_ = nullptr;
};

TEST_F(MarketNPCTest, TheMonsterAtTheScareDistanceCountsAsNearAndThePlayerAtTheTalkDistanceAsClose) {
  const struct {
    const char* what;
    Vec3 monster, player;
    bool scared, talks;
  } cases[] = {
      {"monster at exactly 4", {0, 0, 4}, kFar, true, false},
      {"monster just beyond 4", {0, 0, 4.01f}, kFar, false, false},
      {"monster above at 4 in 3D", {0, 4, 0}, kFar, true, false},
      {"player at exactly 3", kFar, {3, 0, 0}, false, true},
      {"player just beyond 3", kFar, {3.01f, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(*monster_, c.monster);
    Put(*player_, c.player);
    // The cooldown and a voice still sounding would each hold back a line, so both are cleared
    // before the case is stepped.
    npc_->dialogCooldown = 0;
    npc_->audioSource->Stop();
    Step();
    EXPECT_EQ(npc_->isScared, c.scared);
    EXPECT_EQ(Scared(), c.scared);
    EXPECT_EQ(npc_->audioSource->IsPlaying(), c.scared || c.talks);
    EXPECT_EQ(npc_->dialogCooldown > 0, c.talks);
    // One step with the monster gone ends the fright, so the next case begins calm and can cry
    // anew.
    Put(*monster_, kFar);
    Step();
  }
}

TEST_F(MarketNPCTest, TheCryPlaysOncePerApproachOfTheMonster) {
  std::vector<int> cries;
  for (int approach = 0; approach < 2; ++approach) {
    Put(*monster_, {0, 0, 2});
    // Half a minute is not needed: 30 frames are enough to show a cry restarted every frame as
    // extra voices.
    Step(30);
    EXPECT_TRUE(Scared());
    EXPECT_TRUE(npc_->hasPlayedScaredSound);
    cries.push_back(Voices());
    Put(*monster_, kFar);
    Step();
    EXPECT_FALSE(Scared());
    EXPECT_FALSE(npc_->hasPlayedScaredSound);
  }
  // The counts are taken while the monster is near. A second count of 2 means one new cry over the
  // old one, which was not cut off.
  EXPECT_EQ(cries, (std::vector<int>{1, 2})) << "one cry each, the first still sounding";
  // On and off for each of two approaches. The many frames in between add no further changes.
  EXPECT_EQ(npc_->npcAnimator->History().Count(engine::AnimatorRecordKind::BoolChanged, "scared"), 4);
}

TEST_F(MarketNPCTest, WithoutAFrightSoundItIsScaredInSilence) {
  npc_->scaredClip = nullptr;
  Put(*monster_, {0, 0, 1});
  Step();
  EXPECT_TRUE(Scared());
  // The flag records a cry that was really played, not merely a fright.
  EXPECT_FALSE(npc_->hasPlayedScaredSound);
  EXPECT_EQ(Voices(), 0);
}

TEST_F(MarketNPCTest, APlayerStayingCloseHearsALineEvery15SecondsOrOnceTheVoiceHasStopped) {
  // The longer of cooldown and line decides the gap: a 2 s line waits for the 15 s, a 20 s line
  // outlasts them.
  const struct {
    const char* what;
    float lineLength;
    float gap;
  } cases[] = {{"short lines: every 15 s", 2, 15}, {"a 20 s line: once it has ended", 20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case stops 1 s after its third line began, so that 2 s line is still sounding
    // and would delay the first one here.
    npc_->audioSource->Stop();
    npc_->dialogClips = {ClipOf("a", c.lineLength), ClipOf("b", c.lineLength)};
    npc_->dialogCooldown = 0;
    Put(*player_, {0, 0, 2});
    // Room for exactly three lines: with a gap of 15 s the 31 s hold starts at about 0, 15 and 30
    // s.
    const std::vector<std::pair<float, int>> lines = LinesOver(2 * c.gap + 1);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) {
      // Never early, and by the next check at most a few frames late.
      EXPECT_GE(lines[i].first - lines[i - 1].first, c.gap);
      EXPECT_NEAR(lines[i].first - lines[i - 1].first, c.gap, 0.05f);
    }
    Put(*player_, kFar);
  }
}

TEST_F(MarketNPCTest, NoLineIsSaidTwiceInARowWhenThereIsAChoice) {
  // With lines of 0.1 s the delay alone sets the pace, about one line per half second. 20 s then
  // give some 40 lines, enough to judge the choice.
  npc_->dialogDelay = 0.5f;
  const struct {
    const char* what;
    int clips;
  } cases[] = {{"two lines", 2}, {"three lines", 3}, {"one line", 1}};
  Put(*player_, {1, 0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    npc_->dialogClips.clear();
    for (int i = 0; i < c.clips; ++i) npc_->dialogClips.push_back(ClipOf("line", 0.1f));
    const std::vector<std::pair<float, int>> lines = LinesOver(20);
    ASSERT_GT(lines.size(), 20u);
    std::vector<int> said(static_cast<size_t>(c.clips), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      ++said[static_cast<size_t>(lines[i].second)];
      // A single clip has to repeat. The first line of a case is not compared either, as the one
      // before it came from another list.
      if (c.clips > 1 && i > 0) {
        EXPECT_NE(lines[i].second, lines[i - 1].second) << "line " << i;
      }
    }
    for (int n : said) EXPECT_GT(n, 0) << "every line is said";
  }
}

TEST_F(MarketNPCTest, WhileScaredItSaysNothingEvenToAPlayerClose) {
  Put(*player_, {1, 0, 0});
  Put(*monster_, {0, 0, 3});
  // Without a cry, any voice counted below could only be a spoken line.
  npc_->scaredClip = nullptr;
  StepSeconds(3);
  // Fright does not use up the cooldown, so the bystander can talk as soon as it is calm instead
  // of waiting 15 s.
  EXPECT_EQ(npc_->dialogCooldown, 0);
  EXPECT_EQ(Voices(), 0);
  Put(*monster_, kFar);
  Step(2);
  EXPECT_GT(npc_->dialogCooldown, 0) << "calm again, it talks";
}

TEST_F(MarketNPCTest, ACaptionShowsTheLineWhileItIsSaid) {
  engine::Label& caption = Make("Caption").AddComponent<engine::Label>();
  npc_->captionText = &caption;
  // With one clip the line spoken is index 0, which is also the index of the only caption.
  npc_->dialogClips = {ClipOf("hello", 1)};
  npc_->dialogCaptions = {"Hoş geldin!"};
  Put(*player_, {1, 0, 0});
  Step(2);
  EXPECT_EQ(caption.text, "Hoş geldin!");
  // Checked a little over 0.9 s into the 1 s clip, then again at about 1.1 s, once it has ended.
  StepSeconds(0.9f);
  EXPECT_EQ(caption.text, "Hoş geldin!");
  StepSeconds(0.2f);
  EXPECT_EQ(caption.text, "") << "gone with the voice";
}

TEST_F(MarketNPCTest, MissingPartsAreWarnedAboutAndSkipped) {
  const struct {
    const char* what;
    void (*unset)(MarketNPC&);
    const char* warning;
  } cases[] = {
      {"no monster", [](MarketNPC& n) { n.aiTransform = nullptr; }, "has no monster"},
      {"no player", [](MarketNPC& n) { n.playerTransform = nullptr; }, "has no player"},
      {"no animator", [](MarketNPC& n) { n.npcAnimator = nullptr; }, "has no animator"},
      {"no voice", [](MarketNPC& n) { n.audioSource = nullptr; }, "has no voice"},
      {"no lines", [](MarketNPC& n) { n.dialogClips.clear(); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's own bystander has all its parts, so after this a matching warning comes from
    // the one under test.
    log_.Clear();
    engine::SceneObject& body = Make("Bystander");
    MarketNPC& npc = body.AddComponent<MarketNPC>();
    npc.npcAnimator = npc_->npcAnimator;
    npc.audioSource = &body.AddComponent<engine::AudioSource>();
    npc.dialogClips = npc_->dialogClips;
    npc.playerTransform = player_;
    npc.aiTransform = monster_;
    // Taken away before the first step, so the component never runs a frame with the part present.
    c.unset(npc);
    Put(*player_, {1, 0, 0});
    Put(*monster_, {0, 0, 2});
    // Half a second of fright and then half a second of calm lead the bystander through both
    // behaviours with the part missing.
    StepSeconds(0.5f);
    Put(*monster_, kFar);
    StepSeconds(0.5f);
    if (c.warning) {
      EXPECT_TRUE(log_.Contains(c.warning, engine::LogLevel::Warning));
    }
    EXPECT_EQ(npc.isScared, false);
    // Only a voice, a player and lines are needed to talk; a missing monster or animator must not
    // silence it. No scaredClip is set here, so a playing source means a line, and its 2 s outlast
    // the check.
    const bool canTalk = npc.audioSource && npc.playerTransform && !npc.dialogClips.empty();
    EXPECT_EQ(npc.audioSource && npc.audioSource->IsPlaying(), canTalk);
    W().Destroy(body);
    Put(*player_, kFar);
    Step();
  }
}

}  // namespace
}  // namespace game
