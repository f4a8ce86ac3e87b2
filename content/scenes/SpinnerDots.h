#pragma once
// The loading spinner's picture: a ring of dots on the interface, the brightest where the
// object's own turn (its angle about the forward axis) points, fading behind it. The interface
// does not draw rotations, so the turn that LoadingSpinner gives the object shows through here.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class World;
}

namespace content {

class SpinnerDots : public engine::Component {
 public:
  float radius = 42.0f;  // canvas units
  std::vector<engine::Ref<engine::Image>> dots;

  // A spinner of `count` dots under `parent`, turned by a LoadingSpinner on the same object.
  static SpinnerDots& Build(engine::World& world, engine::Transform* parent, int count = 10);

 protected:
  void OnLateUpdate() override;
};

}  // namespace content
