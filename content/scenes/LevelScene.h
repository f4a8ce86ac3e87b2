#pragma once
// Scene 1, the level: the night farm on its hills, the player at the door of the farmhouse,
// and the interface of a run.
namespace engine {
class World;
}

namespace content {

inline constexpr int kLevelScene = 1;
void BuildLevelScene(engine::World& world);
// The layers the level's objects are sorted into, defined once at start-up.
void DefineLayers();

}  // namespace content
