// The two components scene events call: one starts a particle effect, one plays a sound; each
// warns in the log when it has nothing to play.
#include <gtest/gtest.h>

#include "engine/render/ParticleEffect.h"
#include "game/ambient/ParticleController.h"
#include "game/ambient/SoundPlayer.h"
#include "tests/game/ambient/AmbientFixture.h"

namespace game {
namespace {

using SceneEventStartersTest = testing::AmbientTest;

// Calls each starter directly, as an event would, with its references set or missing. A missing
// one must produce the class's own kUnsetWarning and start nothing; a full set must play.
TEST_F(SceneEventStartersTest, TheParticleStarterPlaysItsEffectOrWarns) {
  engine::SceneObject& chimney = Make("Chimney");
  ParticleController& starter = chimney.AddComponent<ParticleController>();
  engine::ParticleEffect& smoke = chimney.AddComponent<engine::ParticleEffect>();
  Step();
  EXPECT_FALSE(smoke.IsPlaying());
  starter.PlayParticles();
  EXPECT_TRUE(log_.Contains(ParticleController::kUnsetWarning, engine::LogLevel::Warning));
  EXPECT_FALSE(smoke.IsPlaying());
  starter.particleToPlay = &smoke;
  // The warning from the first call is still in the log, and the zero count at the end would fail
  // on it.
  log_.Clear();
  starter.PlayParticles();
  Step();
  EXPECT_TRUE(smoke.IsPlaying());
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SceneEventStartersTest, TheSoundStarterPlaysOnceOnlyWithBothSourceAndClip) {
  const struct {
    const char* what;
    bool source, clip;
  } cases[] = {{"both", true, true}, {"no source", false, true}, {"no clip", true, false}, {"neither", false, false}};
  engine::SceneObject& bell = Make("Bell");
  SoundPlayer& starter = bell.AddComponent<SoundPlayer>();
  engine::AudioSource& source = bell.AddComponent<engine::AudioSource>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    // All cases share one source, and no time passes between them. The one-second clip started by
    // "both" would still be playing in "no source" and look like a sound that should not be there.
    source.Stop();
    starter.audioSource = c.source ? &source : nullptr;
    starter.clipToPlay = c.clip ? testing::ClipOf("ding", 1) : nullptr;
    starter.PlaySound();
    // Sound and warning exclude each other: for "no clip" this is false, so the source must be
    // quiet and the warning logged.
    const bool plays = c.source && c.clip;
    EXPECT_EQ(source.IsPlaying(), plays);
    EXPECT_EQ(log_.Contains(SoundPlayer::kUnsetWarning, engine::LogLevel::Warning), !plays);
  }
}

}  // namespace
}  // namespace game
