/*
 * Switches a radio by muting and unmuting sources around a timed sequence. OnStart settles the
 * mutes and remembers the object's tag; each accepted use then runs one sequence that restores the
 * tag at its end.
 */
#include "game/ambient/RadioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void RadioPlayer::OnStart() {
  if (!musicSource || !tuneSource)
    engine::Log::Warning(engine::Str("radio ", kitchen::Where(Object()), " lacks its ",
                                     musicSource ? "tuning noise" : "music", " source; that part stays silent"));
  SetMuted(musicSource, true);
  SetMuted(tuneSource, true);
  isOn = startOn;
  if (isOn) SetMuted(musicSource, false);
  originalTag = Object().Tag();
}

void RadioPlayer::Interact() {
  // Overlapping sequences would fight over the mutes and flip isOn twice.
  if (isTransitioning) return;
  StartSequence(Switch());
}

engine::Sequence RadioPlayer::Switch() {
  isTransitioning = true;
  Object().SetTag(kSwitchingTag);
  if (toggleSoundSource && toggleClip) toggleSoundSource->PlayOneShot(toggleClip);
  // The same steps serve both directions; when the radio is off, this changes nothing.
  SetMuted(musicSource, true);
  SetMuted(tuneSource, false);
  co_await engine::Wait(tuneDuration);
  SetMuted(tuneSource, true);
  // Flipped only after the wait, so isOn keeps the old state during the tuning noise.
  isOn = !isOn;
  SetMuted(musicSource, !isOn);
  Object().SetTag(originalTag);
  isTransitioning = false;
}

void RadioPlayer::SetMuted(const engine::Ref<engine::AudioSource>& source, bool muted) const {
  if (source) source->mute = muted;
}

void RadioPlayer::Report(engine::ReportFields& fields) const {
  fields.Set("isOn", isOn);
  fields.Set("isTransitioning", isTransitioning);
  fields.Set("originalTag", originalTag);
}

}  // namespace game
