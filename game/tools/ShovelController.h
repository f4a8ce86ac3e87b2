#pragma once
// The shovel's swing, on the carried shovel ("ShovelDigger"): the "dig" animation with its sound,
// and dust when it goes into the ground, at most once per cool-down. The ground itself is dug by
// TerrainDigSystem; the use button decides which swing to play (PickupSystem).
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace game {

class ShovelController : public engine::Component {
 public:
  static constexpr const char* kDigTrigger = "dig";

  float digCooldown = 1.5f;  // seconds between two swings
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ParticleEffect> digParticles;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr digSound;
  engine::AudioClipPtr emptyDigSound;

  // Whether the cool-down since the last swing has passed (a new shovel is ready at once).
  bool CanDig() const;
  // The swing into the ground: animation, dust and sound.
  void Dig();
  // The swing into nothing: animation and the empty sound.
  void EmptyDig();

  void Report(engine::ReportFields& fields) const override;

 private:
  // Starts a swing when the cool-down allows; false when it does not.
  bool Swing();

  double lastDigTime_ = -1e300;  // game time of the last swing
};

}  // namespace game
