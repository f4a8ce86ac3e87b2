#pragma once
// Hides a picture of the view (the crosshair) while the game is paused, and shows it again after.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace content {

class HiddenWhilePaused : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

 protected:
  void OnLateUpdate() override;
};

}  // namespace content
