#include "content/scenes/LevelScene.h"

#include "content/level/LevelHud.h"
#include "content/level/LevelIntro.h"
#include "content/level/LevelItems.h"
#include "content/level/LevelPlayer.h"
#include "content/level/LevelProps.h"
#include "content/level/LevelTaskHud.h"
#include "content/level/LevelTerrain.h"
#include "content/level/MouseCapture.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"

namespace content {
using namespace engine;

namespace {

void SetTheNight() {
  RenderSettings& r = RenderSettings::Current();
  r = RenderSettings{};
  r.skyTopColour = Vec3(0.012f, 0.016f, 0.04f);
  r.fogColour = Vec3(0.075f, 0.085f, 0.11f);
  r.fogDensity = 0.05f;
  r.ambientColour = Vec3(0.09f, 0.1f, 0.14f);
}

void BuildMoon(World& world) {
  SceneObject& moon = world.CreateObject("Moonlight");
  moon.GetTransform().SetEulerAngles({35, 25, 0});  // from behind the porch, over the yard
  Light& l = moon.AddComponent<Light>(Light::Type::Directional);
  l.colour = Vec3(0.55f, 0.62f, 0.85f);
  l.intensity = 0.75f;
}

Terrain& BuildTerrain(World& world) {
  SceneObject& ground = world.CreateObject("Terrain");
  ground.SetTag(kGroundGrass);
  ground.GetTransform().SetPosition({-LevelLayout::kSize * 0.5f, 0, -LevelLayout::kSize * 0.5f});
  Terrain& terrain = ground.AddComponent<Terrain>(MakeLevelTerrain());
  ground.AddComponent<TerrainCollider>();
  TerrainRenderer& look = ground.AddComponent<TerrainRenderer>();
  const TreeMeshes trees = MakeTreeMeshes();
  look.treePrototypes = {{trees.pine, trees.material}, {trees.broad, trees.material}};

  // Every tree gets a trunk that stops the player and that walkers go round.
  SceneObject& trunks = world.CreateObject("TreeTrunks");
  const TerrainData& data = terrain.Data();
  for (const TreeInstance& t : data.Trees()) {
    const Vec2 local(t.position.x * data.Size().x, t.position.z * data.Size().z);
    const Vec3 base = ground.GetTransform().Position() + Vec3(local.x, data.InterpolatedHeight(local.x, local.y), local.y);
    SceneObject& trunk = world.CreateObject("TreeTrunk", &trunks.GetTransform());
    trunk.GetTransform().SetPosition(base + Vec3(0, 1.5f, 0));
    trunk.SetTag(kGroundWood);
    CapsuleCollider& c = trunk.AddComponent<CapsuleCollider>();
    c.radius = 0.3f * t.widthScale;
    c.height = 3.0f;
    trunk.AddComponent<NavObstacle>().size = Vec3(0.7f * t.widthScale, 3.0f, 0.7f * t.widthScale);
  }
  return terrain;
}

// Invisible walls round the edge of the terrain: the world ends at the trees, nobody falls off it.
void BuildBounds(World& world, const Terrain& terrain) {
  SceneObject& bounds = world.CreateObject("LevelBounds");
  const Vec3 corner = terrain.GetTransform().Position();
  const float size = LevelLayout::kSize, high = 40.0f, thick = 2.0f;
  const Vec3 centre = corner + Vec3(size * 0.5f, high * 0.5f - 5.0f, size * 0.5f);
  const struct {
    Vec3 offset, extent;
  } walls[] = {{{0, 0, size * 0.5f + thick * 0.5f}, {size + 2 * thick, high, thick}},
               {{0, 0, -size * 0.5f - thick * 0.5f}, {size + 2 * thick, high, thick}},
               {{size * 0.5f + thick * 0.5f, 0, 0}, {thick, high, size}},
               {{-size * 0.5f - thick * 0.5f, 0, 0}, {thick, high, size}}};
  for (const auto& wall : walls) {
    SceneObject& o = world.CreateObject("Bound", &bounds.GetTransform());
    o.GetTransform().SetPosition(centre + wall.offset);
    o.AddComponent<BoxCollider>().size = wall.extent;
  }
}

// The status manager reaches the player's sticks, so it is made after the player.
void BuildStatus(World& world, const LevelHud& hud) {
  SceneObject& status = world.CreateObject("GameStatus");
  status.AddComponent<MouseCapture>();
  AudioSource& sfx = status.AddComponent<AudioSource>();
  sfx.ignoreTimeScale = true;  // clicks on the pause panel and the game-over jingle sound while paused
  game::GameStatusManager& m = status.AddComponent<game::GameStatusManager>();
  m.lifeImages = hud.lives;
  m.timerRoot = hud.timerRoot;
  m.timerText = hud.timerText;
  m.gameOverGroup = hud.gameOverPanel;
  m.sfxSource = Ref<AudioSource>(&sfx);
  m.gameOverClip = SoundBank::Get("game_over");
  m.pauseCanvasGroup = hud.pausePanel;
  m.replayButton = hud.replayButton;
  m.menuButton = hud.menuButton;
  m.reviveButton = hud.reviveButton;
  m.sensUpButton = hud.sensUpButton;
  m.sensDownButton = hud.sensDownButton;
  m.buttonClickClip = SoundBank::Get("ui_click");
  m.sensText = hud.sensText;
  m.loadingGroup = hud.loadingPanel;
  m.winAnimator = hud.winBanner;
  m.cameraModeButton = hud.cameraModeButton;
  m.exitCameraModeButton = hud.exitCameraModeButton;
  m.cameraModeCanvasGroup = hud.cameraModePanel;
  m.controllesCanvasGroup = hud.controls;
  m.sensGroup = hud.sensGroup;

  // The pause button and the resume button of the pause panel both toggle the pause.
  Ref<game::GameStatusManager> ref(&m);
  for (const Ref<Button>& b : {hud.pauseButton, hud.resumeButton})
    b->onClick.Add(m, [ref] {
      if (ref) ref->TogglePause();
    });
  UiSystem::Of(world).BindButton(InputAction::Pause, {Ref<UiRect>(hud.pauseButton->Object().GetComponent<UiRect>()),
                                                      Ref<UiRect>(hud.resumeButton->Object().GetComponent<UiRect>())});
}

}  // namespace

void DefineLayers() {
  for (const char* name : {"Player", "Monster", "CarriedItem", "RaycastNull", "Ignore Raycast"}) Layers::Define(name);
}

void BuildLevelScene(World& world) {
  DefineLayers();
  SetTheNight();
  BuildMoon(world);
  Terrain& terrain = BuildTerrain(world);
  BuildBounds(world, terrain);
  BuildLevelProps(world, &terrain.GetTransform());
  const LevelHud hud = BuildLevelHud(world);
  BuildMoneyAndTasks(world, hud);
  // The player starts on the porch, facing north (+z, the look pad's zero) over the yard.
  const Vec3 yard = terrain.GetTransform().Position() +
                    Vec3(LevelLayout::kYardCentre.x, LevelLayout::kYardHeight, LevelLayout::kYardCentre.y);
  game::PlayerController& player = BuildPlayer(world, yard + Vec3(0, 0.15f, -4.5f), hud);
  BuildHandAndEye(world, hud, player.Object());
  BuildStatus(world, hud);
  BuildLevelIntro(world, {Ref<SceneObject>(&player.Object()), Ref<SceneObject>(&hud.controls->Object())});
  RegisterItemTemplates();
  PlaceLevelItems(world, yard, terrain.GetTransform().Position() +
                                   Vec3(LevelLayout::kMarketCentre.x, LevelLayout::kYardHeight, LevelLayout::kMarketCentre.y));
}

}  // namespace content
