#pragma once
// Starts a particle effect when a scene event (an animation or interface event) calls it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class ParticleController : public engine::Component {
 public:
  static constexpr const char* kUnsetWarning = "Particle System atanmadı!";

  engine::Ref<engine::ParticleEffect> particleToPlay;

  void PlayParticles();
};

}  // namespace game
