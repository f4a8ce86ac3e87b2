#pragma once
// Plays a sound once when a scene event (an animation or interface event) calls it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundPlayer : public engine::Component {
 public:
  static constexpr const char* kUnsetWarning = "AudioSource veya AudioClip atanmadı!";

  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clipToPlay;

  void PlaySound();
};

}  // namespace game
