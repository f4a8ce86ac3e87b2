#include "content/scenes/LevelScene.h"

#include "content/level/AmbienceBuilder.h"
#include "content/level/AmbientBuilder.h"
#include "content/level/AssemblyBuilder.h"
#include "content/level/ChickenBuilder.h"
#include "content/level/ClearOfOverlay.h"
#include "content/level/DeliveryBuilder.h"
#include "content/level/EconomyBuilder.h"
#include "content/level/FurnaceBuilder.h"
#include "content/level/InteractionBuilder.h"
#include "content/level/IntroBuilder.h"
#include "content/level/ItemsBuilder.h"
#include "content/level/KitchenBuilder.h"
#include "content/level/LevelContext.h"
#include "content/level/MarketFolkBuilder.h"
#include "content/level/MonsterBuilder.h"
#include "content/level/PlayerBuilder.h"
#include "content/level/PropsBuilder.h"
#include "content/level/StatusBuilder.h"
#include "content/level/TasksBuilder.h"
#include "content/level/TerrainBuilder.h"
#include "content/level/ToolsBuilder.h"
#include "content/level/TreasureBuilder.h"
#include "engine/scene/Layers.h"

namespace content {
using namespace engine;

void DefineLayers() {
  for (const char* name : {"Player", "Monster", "CarriedItem", "RaycastNull", "Ignore Raycast"}) Layers::Define(name);
}

// Each subsystem of the level builds its own objects and interface from the shared context;
// a new one is a builder of its own and one line here. The scene is built in one batch, so
// components come to exist (OnCreate) in the order they were added, that is in this order:
void BuildLevelScene(World& world) {
  DefineLayers();
  LevelContext level(world);  // the canvas and its layers: their drawing order is fixed here
  BuildTerrain(level);        // first: everything else stands on the ground
  BuildBounds(level);
  BuildProps(level);
  BuildPlayer(level);       // before the status manager, which applies the settings to its sticks
  BuildInteraction(level);  // on the player's rig: its camera, hold point and hand
  BuildEconomy(level);
  BuildTasks(level);
  BuildStatus(level);  // after the player: sticks, blood on the screen
  BuildItems(level);
  BuildMonster(level);  // after the player and the status manager, which both reach it
  BuildKitchen(level);
  BuildFurnace(level);
  BuildChickens(level);
  BuildDelivery(level);
  BuildAssembly(level);
  BuildTreasure(level);
  BuildTools(level);  // after the treasure, which the detector finds
  KeepPanelsClearOfOverlay(level);  // after the tasks and the tools, whose panels lie under it
  BuildMarketFolk(level);  // after the player and the monster, whom the bystander watches
  BuildAmbient(level);
  BuildAmbience(level);  // after the monster and the player, whose sounds it wires up
  BuildIntro(level);  // last: it ends on the player's camera as the builders above left it
}

}  // namespace content
