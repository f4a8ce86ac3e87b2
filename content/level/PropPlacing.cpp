/*
 * Stands props on the map's ground and gives them matching collision, navigation and sound, each
 * step acting only on the object passed in.
 */
#include "content/level/PropPlacing.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/kitchen/KitchenSupport.h"

namespace content {
using namespace engine;

void StandOn(const LevelContext& level, SceneObject& o, const LevelPlace& place, float lift) {
  o.GetTransform().SetPositionAndRotation(level.Ground(place.at) + Vec3(0, lift, 0), math::FromEuler({0, place.yaw, 0}));
}

void MakeSolid(SceneObject& o, const Vec3& size) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  // Raised by half the height so the bottom meets the object's origin: a size.y of 2 puts the
  // centre at 1.
  box.SetCentre({0, size.y * 0.5f, 0});
  NavObstacle& room = o.AddComponent<NavObstacle>();
  room.size = size;
  room.center = box.Centre();
}

AudioSource& AddPositionalSource(SceneObject& o, float reach) {
  AudioSource& s = game::kitchen::AddPositionalSource(o);
  s.maxDistance = reach;
  return s;
}

}  // namespace content
