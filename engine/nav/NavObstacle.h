#pragma once
// Marks a box of its object (a tree trunk, a building, a station) as something agents walk
// around: the next bake carves it out of the navigation mesh, top included.
#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/scene/Component.h"

namespace engine {

class NavObstacle : public Component {
 public:
  Vec3 center{0.0f};  // in the object's own space
  Vec3 size{1.0f};

  // The box placed in the world by the object's transform.
  NavBox WorldBox() const;
};

}  // namespace engine
