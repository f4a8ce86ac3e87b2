#pragma once
// The level's intro: on the first frame it plays the intro's timeline and hides the player;
// when the timeline stops, or the player skips, it hands over to the game exactly once: the
// player comes back, the intro's camera, ears, character and interface go, task 0 shows when
// the tutorial is on and the run timer starts when the status manager asks for it.
// Every reference is optional; without a timeline only the skip control ends the intro.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioListener;
class AudioSource;
class Camera;
class TimelinePlayer;
}  // namespace engine

namespace game {

class FirstCinematicController : public engine::Component {
 public:
  engine::Ref<engine::TimelinePlayer> cinematicDirector;
  engine::Ref<engine::SceneObject> playerObject;
  engine::Ref<engine::SceneObject> playerControllerObject;
  engine::Ref<engine::SceneObject> cinematicCanvasPart;
  engine::Ref<engine::SceneObject> cinematicCharacter;
  engine::Ref<engine::Camera> cinematicCamera;
  engine::Ref<engine::AudioListener> cinematicAudioListener;
  engine::Ref<engine::AudioSource> cinematicAudioSource;
  engine::AudioClipPtr skipSoundClip;

  bool hasEnded = false;

  // Bound to the intro's skip control.
  void SkipCinematic();
  // The timeline's stopped notification.
  void OnCinematicFinished(engine::TimelinePlayer& director);
  // The hand-over; runs at most once.
  void EndCinematic();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
};

}  // namespace game
