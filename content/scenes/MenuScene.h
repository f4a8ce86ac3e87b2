#pragma once
// Scene 0, "Menu": the night over the farm with the creature at the tree line, and the menu's
// panels over it: loading, the main menu (Play, settings, records), the settings with the
// credits, the congratulations after a win, and the rating prompt. It brings the advertising
// and the diagnostics overlay, which stay for the whole application.
namespace engine {
class World;
}

namespace content {

inline constexpr int kMenuScene = 0;
void BuildMenuScene(engine::World& world);

}  // namespace content
