#pragma once
// Turns the loading panel's spinner about its own forward axis, in the negative sense,
// `rotationSpeed` degrees per second of game time.
#include "engine/scene/Component.h"

namespace game {

class LoadingSpinner : public engine::Component {
 public:
  float rotationSpeed = 360.0f;

 protected:
  void OnUpdate() override;
};

}  // namespace game
