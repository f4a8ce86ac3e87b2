#pragma once
// The monster's breath, a loop on its body heard before it is seen: low while it wanders,
// heavy while it hunts, gone while it sleeps or lies stunned. Glides between levels.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace game {

class BazuBazuAI;

class MonsterBreathing : public engine::Component {
 public:
  engine::Ref<BazuBazuAI> monster;
  engine::Ref<engine::AudioSource> breath;
  float wanderingVolume = 0.5f, huntingVolume = 1.0f;
  float glideSeconds = 1.0f;

  float Wanted() const;

 protected:
  void OnUpdate() override;
};

}  // namespace game
