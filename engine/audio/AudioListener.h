#pragma once
// The ears of the scene: sounds are heard from this object's position and facing. Of several
// enabled listeners the one enabled last is used (the intro's listener hands over to the
// player's camera by being disabled). With none, everything is silent.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
