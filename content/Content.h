#pragma once
// Everything the game is made of: templates, scenes, and the engine systems a world needs.
namespace engine {
class World;
class Platform;
}  // namespace engine

namespace content {

// Registers every template and scene (once per program; calling again is harmless).
void RegisterContent();
// Adds the engine's systems (physics, navigation, audio, rendering, input) to a world.
void InstallSystems(engine::World& world, engine::Platform& platform);
// Starts the built-in bot (`soak`: playing runs back to back); false when this build has none.
bool StartAutoplay(engine::World& world, bool soak = false);

}  // namespace content
