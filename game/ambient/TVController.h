#pragma once
// The television that switches itself on when the player comes within `activationDistance`
// and off once the player has been out of range for `delayBeforeOff` seconds without a break
// (coming back starts the count again). On: trigger "on", the switch sound and the picture's
// sound; off: trigger "off", its sound, and the picture's sound stops.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class TVController : public engine::Component {
 public:
  static constexpr const char* kOnTrigger = "on";
  static constexpr const char* kOffTrigger = "off";

  float activationDistance = 3;
  float delayBeforeOff = 2;
  engine::Ref<engine::Animator> tvAnimator;
  engine::Ref<engine::AudioSource> tvAudioSource;    // the switch sounds
  engine::Ref<engine::AudioSource> noiseAudioSource;  // the picture's sound, while on
  engine::AudioClipPtr tvOnClip, tvOffClip;
  engine::Ref<engine::SceneObject> player;

  // ---- state
  bool isTVOn = false;
  float timeSinceFar = 0;

  void TurnOnTV();
  void TurnOffTV();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Switch(bool on, const char* trigger, const engine::AudioClipPtr& clip);
};

}  // namespace game
