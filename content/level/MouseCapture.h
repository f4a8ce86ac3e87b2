#pragma once
// On the desktop the mouse looks around while the player plays and is a free pointer whenever
// the interface wants clicks: during the intro, while paused, in camera mode and at game over.
#include "engine/scene/Component.h"

namespace content {

class MouseCapture : public engine::Component {
 protected:
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace content
