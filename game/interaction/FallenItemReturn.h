#pragma once
// Brings loose things back that fell through the ground. A small part let go at speed (knocked out
// of the hand by the monster's catch, say) can sink through the terrain's surface and fall for
// good, and a part of the assembly, a box or the dough lost that way would leave the run unwinnable.
// A few times a second every loose thing the hand can take (tagged "Pickable", or with a pose for
// the hand, as a pide box or the dough taken off its station when used; not in the hand, not
// lying in something, not held still by a kinematic body) that lies more than `depth` below the
// ground under it is put back on the ground there, upright with its lowest point `gap` over the
// highest ground under it (a thin thing let fall from higher sank through again), at rest, and
// the log says so. A thing that falls through again within `again` seconds (one whose collider
// the ground does not hold at all) is left where it is, with a warning, instead of coming back
// for ever.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Terrain;
}

namespace game {

class FallenItemReturn : public engine::Component {
 public:
  engine::Ref<engine::Terrain> terrain;
  float depth = 1.0f;      // metres under the surface that count as fallen through
  float gap = 0.02f;       // metres between the ground and a box collider's bottom as it comes back
  float lift = 0.3f;       // metres over the surface a thing without a box comes back at
  float interval = 0.25f;  // seconds between looks
  float again = 10.0f;

  int Returned() const { return returned_; }
  // Looks at once (the tests; the component looks every `interval` by itself).
  void ReturnFallen();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Brought {
    engine::Ref<engine::SceneObject> item;
    double at;  // game time
  };
  struct Footing {
    float bottom;  // metres from its origin down to its lowest point, upright (negative below it)
    float reach;   // metres out from its origin sideways
  };
  Footing FootingOf(const engine::SceneObject& item) const;
  void ReturnIfFallen(engine::SceneObject& item, const engine::Terrain& ground);
  float untilLook_ = 0;
  int returned_ = 0;
  std::vector<Brought> brought_;
  std::vector<engine::Ref<engine::SceneObject>> left_;
};

}  // namespace game
