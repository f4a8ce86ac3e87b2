/*
 * Plays the assigned effect on request, or logs a warning when none is set.
 */
#include "game/ambient/ParticleController.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"

namespace game {

void ParticleController::PlayParticles() {
  if (particleToPlay)
    particleToPlay->Play();
  else
    engine::Log::Warning(kUnsetWarning);
}

}  // namespace game
