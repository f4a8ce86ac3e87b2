#pragma once
// The player's own heartbeat, low and dull, rising when the monster is near and hunting
// (chasing or searching): silent beyond `farMetres`, loudest and racing within `nearMetres`.
// It swells and settles over `riseSeconds`, so it creeps in rather than switching on. Sits on
// the player's ears (the object's position is where the distance is measured from).
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace game {

class BazuBazuAI;

class DangerHeartbeat : public engine::Component {
 public:
  engine::Ref<BazuBazuAI> monster;
  engine::Ref<engine::AudioSource> beat;  // a looping heartbeat, one beat a second at pitch 1
  float nearMetres = 6.0f, farMetres = 30.0f;
  float maxVolume = 0.9f;
  float calmPitch = 1.0f, racingPitch = 1.7f;
  float riseSeconds = 1.0f;

  // 0..1 as heard now, and what the monster's distance and state ask for.
  float Level() const { return level_; }
  float Wanted() const;

 protected:
  void OnUpdate() override;

 private:
  float level_ = 0.0f;
};

}  // namespace game
