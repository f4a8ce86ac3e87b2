#pragma once
// "LookTest" (scene 90): a small night scene for tuning the look and for screenshot tests —
// terrain with trees, a moonlit block, a furnace with fire and smoke, a crate with its outline
// on, fog, and the player's flashlight lighting the ground ahead.
namespace engine {
class World;
}

namespace content {

inline constexpr int kLookSceneNumber = 90;
inline constexpr const char* kLookSceneName = "LookTest";

void RegisterLookScene();
void BuildLookScene(engine::World& world);

}  // namespace content
