/*
 * Plays the clip through the source, or logs a warning when either is unset.
 */
#include "game/ambient/SoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace game {

void SoundPlayer::PlaySound() {
  if (audioSource && clipToPlay)
    audioSource->PlayOneShot(clipToPlay);
  else
    engine::Log::Warning(kUnsetWarning);
}

}  // namespace game
