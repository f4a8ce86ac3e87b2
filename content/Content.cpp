#include "content/Content.h"

#include "content/scenes/LookScene.h"
#include "content/scenes/PlaceholderScenes.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent() {
  RegisterPlaceholderScenes();
  RegisterLookScene();
}

void InstallSystems(engine::World& world, engine::Platform& platform) {
  (void)world;
  (void)platform;
}

bool StartAutoplay(engine::World& world) {
  (void)world;
  return false;
}

}  // namespace content
