#include "content/scenes/MenuScene.h"

#include "content/level/UiKit.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace content {
using namespace engine;
using ui::Place;

void BuildMenuScene(World& world) {
  Time::SetTimeScale(1.0f);
  FramePacing::SetTargetFrameRate(120);
  RenderSettings::Current() = RenderSettings{};

  // A lone lamp in the fog behind the title.
  SceneObject& camera = world.CreateObject("MenuCamera");
  camera.GetTransform().SetPosition({0, 1.6f, -6});
  camera.AddComponent<Camera>();
  SceneObject& post = world.CreateObject("MenuLampPost");
  post.GetTransform().SetPosition({1.5f, 1.5f, 2});
  post.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.08f, 3.0f, 6, Vec4(0.15f, 0.15f, 0.15f, 1)),
                                  Material::Make(Vec4(1)));
  SceneObject& lamp = world.CreateObject("MenuLamp");
  lamp.GetTransform().SetPosition({1.5f, 3.1f, 2});
  Light& light = lamp.AddComponent<Light>(Light::Type::Point);
  light.colour = Vec3(1.0f, 0.7f, 0.4f);
  light.range = 8.0f;
  SceneObject& ground = world.CreateObject("MenuGround");
  ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({60, 60}, 4, Vec4(0.12f, 0.16f, 0.08f, 1)), Material::Make(Vec4(1)));

  SceneObject& canvasObject = world.CreateObject("MenuCanvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1920, 1080);
  Transform* c = &canvasObject.GetTransform();
  Label& title = ui::Text(world, "Title", c, Place::At({0.5f, 0.3f}, {0, 0}, {1600, 200}), "<b>BAZU BAZU</b>", 150);
  title.style.colour = Vec4(0.85f, 0.12f, 0.1f, 1);
  ui::Text(world, "Subtitle", c, Place::At({0.5f, 0.43f}, {0, 0}, {1600, 80}), "<i>bake, deliver, dig... and run</i>",
           46);
  Button& play = ui::MakeButton(world, "PlayButton", c, Place::At({0.5f, 0.68f}, {0, 0}, {460, 150}), "Play");
  World* w = &world;
  play.onClick.Add(play, [w] { w->LoadScene(kLevelScene); });
}

}  // namespace content
