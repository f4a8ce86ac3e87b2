#pragma once
// A headless world with a listener, for the level's props: their sources, clips that last a
// known time, and whether a source is heard (playing and not muted).
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "tests/game/delivery/TimedClip.h"
#include "tests/support/WorldTest.h"

namespace game::testing {

class AmbientTest : public engine::testing::WorldTest {
 protected:
  AmbientTest() {
    audio_ = &W().AddSystem<engine::AudioWorld>(engine::AudioSettings{.maxVoices = 1024});
    Make("Ears").AddComponent<engine::AudioListener>();
  }
  // A source on its own child of `parent` playing `clip` (a looping minute unless told).
  engine::AudioSource& Source(engine::SceneObject& parent, const char* name, bool loopingFromStart = false) {
    engine::AudioSource& source = Make(name, &parent.GetTransform()).AddComponent<engine::AudioSource>();
    source.clip = ClipOf(name, 60);
    if (loopingFromStart) {
      source.loop = true;
      source.Play();
    }
    return source;
  }
  static bool Heard(const engine::AudioSource& source) { return source.IsPlaying() && !source.mute; }
  int Voices() const { return audio_->ActiveVoiceCount(); }

  engine::AudioWorld* audio_ = nullptr;
};

}  // namespace game::testing
