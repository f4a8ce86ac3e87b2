#pragma once
// The radio the player switches on and off. Its music and tuning noise play, looping, from the
// level's start; the radio only mutes and unmutes them, so the music runs on while it is off.
// Each use clicks, plays `tuneDuration` seconds of tuning noise and then the music (switched
// on) or silence (switched off). While it switches it wears the tag "Untagged" and further uses
// are ignored.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace engine {
class AudioSource;
}

namespace game {

class RadioPlayer : public engine::Component, public IInteractable {
 public:
  static constexpr const char* kSwitchingTag = "Untagged";

  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> tuneSource;
  engine::Ref<engine::AudioSource> toggleSoundSource;
  float tuneDuration = 2;
  engine::AudioClipPtr toggleClip;
  bool startOn = true;

  // ---- state
  bool isOn = false;
  bool isTransitioning = false;
  std::string originalTag;

  bool CanInteract(const engine::SceneObject* /*carriedObj*/) override { return true; }
  // Starts a switch unless one is in progress.
  void Interact() override;

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;

 private:
  engine::Sequence Switch();
  void SetMuted(const engine::Ref<engine::AudioSource>& source, bool muted) const;
};

}  // namespace game
