#pragma once
// What the level's builders share: the world, the ground everything stands on, the map of its
// places (LevelMap), and the interface canvas with its named layers. Builders meet each other
// only here and through objects found by name: the scene is built in one batch, so the
// services' Instance() answers only once it is built.
#include <cassert>

#include "content/level/LevelMap.h"
#include "engine/scene/World.h"
#include "engine/ui/PanelGroup.h"

namespace engine {
class Terrain;
}

namespace content {

// A point of the map on the ground of `terrain` (at the flat ground's height without one).
engine::Vec3 OnGround(const engine::Terrain* terrain, engine::Vec2 at);

class LevelContext {
 public:
  // Makes the level's canvas and its layers.
  explicit LevelContext(engine::World& world);

  engine::World& world;
  // The terrain's object, made by the terrain builder before anything stands on it.
  engine::Ref<engine::SceneObject> terrain;
  // The canvas (1920 × 1080 reference) and its layers, drawn in this order whatever order the
  // builders run in:
  engine::Ref<engine::SceneObject> canvas;
  // the on-screen controls and what the player reads while playing (sticks, buttons, the
  // crosshair, lives, money, tasks): hidden with the player in the intro and in camera mode;
  engine::Ref<engine::PanelGroup> controls;
  // read-outs that stay over the view (the run timer, the notices);
  engine::Ref<engine::SceneObject> readouts;
  // the full-screen panels (pause, camera mode, game over, loading, win, blood);
  engine::Ref<engine::SceneObject> screens;
  // and the short notices above everything, which must read over those panels too (the revive's
  // answer when no advertisement is ready comes while the game-over panel is up).
  engine::Ref<engine::SceneObject> notices;

  engine::Transform* Controls() const { return &controls->GetTransform(); }
  engine::Transform* Readouts() const { return &readouts->GetTransform(); }
  engine::Transform* Screens() const { return &screens->GetTransform(); }
  engine::Transform* Notices() const { return &notices->GetTransform(); }
  engine::Transform* TerrainRoot() const { return terrain ? &terrain->GetTransform() : nullptr; }

  // A place of the map, or a point, on the ground.
  engine::Vec3 Ground(engine::Vec2 at) const;
  engine::Vec3 Ground(std::string_view place) const { return Ground(LevelMap::At(place)); }

  // A component another builder made, on the object of that name (it must exist and be shown).
  template <typename T>
  T& Made(std::string_view name) const {
    engine::SceneObject* o = world.Find(std::string(name));
    T* c = o ? o->GetComponent<T>() : nullptr;
    assert(c && "a builder looked for what an earlier one did not make");
    return *c;
  }
};

}  // namespace content
