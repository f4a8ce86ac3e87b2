/*
 * Scales each frame's turn by its duration: 360 per second over 0.02 s gives 7.2 degrees.
 */
#include "game/frontend/LoadingSpinner.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void LoadingSpinner::OnUpdate() {
  GetTransform().Rotate(engine::Vec3(0, 0, -rotationSpeed * engine::Time::DeltaTime()));
}

}  // namespace game
