/*
 * Ties the menu and level scene numbers to their names and builder functions in the engine's scene
 * registry.
 */
#include "content/scenes/GameScenes.h"

#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/scene/Registry.h"

namespace content {

void RegisterGameScenes() {
  engine::Scenes::Register(kMenuScene, "Menu", BuildMenuScene);
  engine::Scenes::Register(kLevelScene, "Level", BuildLevelScene);
}

}  // namespace content
