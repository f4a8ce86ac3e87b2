#pragma once
// Scene 0, "Menu": the title over a dark field and a Play button that starts the level.
// (The full menu, with its records and panels, comes with the front end.)
namespace engine {
class World;
}

namespace content {

inline constexpr int kMenuScene = 0;
void BuildMenuScene(engine::World& world);

}  // namespace content
