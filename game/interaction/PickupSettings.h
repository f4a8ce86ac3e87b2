#pragma once
// How an object sits in the player's hand, relative to the hold point. Objects without it are
// held right at the hold point, unrotated, at scale 1.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class PickupSettings : public engine::Component {
 public:
  engine::Vec3 localPosition{0};
  engine::Vec3 localRotation{0};  // Euler degrees
  engine::Vec3 localScale{1};
};

}  // namespace game
