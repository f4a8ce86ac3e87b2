/*
 * Builds the three-dimensional scene behind the menu and hands back the two things the menu goes
 * on to change: the trophy and the label with the run times. BuildMenuBackdrop sets the night
 * first and then adjusts it, places the camera, and fills the yard around the camera's view along
 * +z. Place makes the single-mesh objects, while BuildCreature serves twice, for the dark figure
 * in the yard and, scaled down in gold, for the trophy's statue. The objects belong to the world,
 * and the returned struct holds plain pointers to them.
 */
#include "content/scenes/MenuBackdrop.h"

#include "content/level/UiKit.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/TreeMeshes.h"
#include "content/scenes/NightLook.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/frontend/MenuController.h"

namespace content {
using namespace engine;

namespace {

// Position and yaw are local, so with a parent they are offsets from it, and without one they are
// world values.
SceneObject& Place(World& w, const char* name, MeshPtr mesh, MaterialPtr material, Vec3 at, float yaw = 0,
                   Transform* parent = nullptr) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEulerAngles({0, yaw, 0});
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

Mat4 At(Vec3 position, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
  // Read from right to left: a point is scaled, then turned, then moved. In another order the
  // offset would be scaled or turned as well. A leg, one unit long, is stretched to 1.4 and
  // centred at 0.7, so it reaches from the ground to about 1.4.
  return glm::translate(Mat4(1), position) * glm::mat4_cast(math::FromEuler(euler)) * glm::scale(Mat4(1), scale);
}

// The creature: very tall and thin, arms to its knees, head bent forward. One dark mesh, so it
// reads as a shape against the fog; only the eyes glow.
SceneObject& BuildCreature(World& w, Vec3 at, float yaw, const MaterialPtr& body, const MaterialPtr& eyes) {
  // Merge is given raw pointers, so these parts must be held in variables until it returns. One
  // limb mesh serves for both arms and both legs, and differs by its matrix.
  const MeshPtr torso = MeshBuilder::Capsule(0.22f, 1.25f, 8);
  const MeshPtr limb = MeshBuilder::Cylinder(0.06f, 1.0f, 6);
  const MeshPtr head = MeshBuilder::Sphere(0.2f, 6, 8);
  const MeshPtr merged = MeshBuilder::Merge({
      {torso.get(), At({0, 2.0f, 0}, {8, 0, 0})},
      {head.get(), At({0, 2.78f, 0.12f}, {0, 0, 0}, {0.9f, 1.15f, 1.0f})},
      {limb.get(), At({-0.12f, 0.7f, 0}, {0, 0, 2}, {1, 1.4f, 1})},  // legs: half of 2 units each
      {limb.get(), At({0.12f, 0.7f, 0}, {0, 0, -2}, {1, 1.4f, 1})},
      {limb.get(), At({-0.36f, 1.55f, 0.05f}, {-6, 0, -9}, {0.8f, 0.9f, 0.8f})},  // arms, hanging long
      {limb.get(), At({0.36f, 1.55f, 0.05f}, {-6, 0, 9}, {0.8f, 0.9f, 0.8f})},
  });
  SceneObject& creature = Place(w, "MenuCreature", merged, body, at, yaw);
  const MeshPtr eye = MeshBuilder::Sphere(0.035f, 4, 6);
  // The eyes are objects of their own because the merged body has a single material. At z = 0.3
  // their centres lie about on the surface of the head, so half of each ball shows. They are
  // children and follow the creature when it is moved or scaled.
  for (float x : {-0.07f, 0.07f}) Place(w, "Eye", eye, eyes, {x, 2.82f, 0.3f}, 0, &creature.GetTransform());
  return creature;
}

// The golden statue of the creature, small, on a dark plinth.
SceneObject& BuildTrophy(World& w, Vec3 at) {
  SceneObject& trophy = w.CreateObject("GoldenBazu");
  trophy.GetTransform().SetPosition(at);
  trophy.GetTransform().SetEulerAngles({0, 200, 0});
  auto gold = Material::Make(Vec4(1.0f, 0.78f, 0.25f, 1));
  gold->emissive = Vec3(0.35f, 0.25f, 0.05f);
  auto dark = Material::Make(Vec4(0.12f, 0.1f, 0.09f, 1));
  // Built at the root and then attached, so the 0.1 becomes the height of its feet above the
  // trophy's origin. Gold is passed for the eyes too. The scale of 0.22 brings a figure of about 3
  // units down to 0.66.
  SceneObject& statue = BuildCreature(w, Vec3(0, 0.1f, 0), 0, gold, gold);
  statue.SetName("Statue");
  statue.GetTransform().SetParent(&trophy.GetTransform(), false);
  statue.GetTransform().SetLocalScale(Vec3(0.22f));
  // 0.8 high and centred at -0.3, the plinth runs from -0.7 to 0.1. Its top meets the statue's
  // feet, and with the trophy placed at y = 0.7 its bottom rests on the ground.
  Place(w, "Plinth", MeshBuilder::Box({0.34f, 0.8f, 0.34f}), dark, {0, -0.3f, 0}, 0, &trophy.GetTransform());
  trophy.SetActive(false);
  return trophy;
}

}  // namespace

MenuBackdrop BuildMenuBackdrop(World& world) {
  // Goes before the changes to fog and sky below, which are meant to have the last word.
  SetTheNight();
  // A moonlit mist, lighter than the level's night, so the creature stands out black against it.
  RenderSettings& night = RenderSettings::Current();
  night.fogDensity = 0.035f;
  night.fogColour = Vec3(0.16f, 0.18f, 0.24f);
  night.skyTopColour = Vec3(0.03f, 0.04f, 0.085f);
  BuildMoonlight(world).intensity = 0.9f;

  SceneObject& camera = world.CreateObject("MenuCamera");
  camera.GetTransform().SetPosition({0, 1.6f, -7});
  camera.GetTransform().SetEulerAngles({-4, 0, 0});
  camera.AddComponent<Camera>().fieldOfView = 55.0f;

  auto ground = Material::Make(Vec4(1));
  Place(world, "MenuGround", MeshBuilder::Plane({120, 120}, 8, Vec4(0.1f, 0.14f, 0.07f, 1)), ground, {0, 0, 10});
  Place(world, "Farmhouse", meshes::Farmhouse(), Material::Make(Vec4(1)), {8.5f, 0, 15}, 205);
  SceneObject& post = meshes::BuildLampPost(world);
  post.GetTransform().SetPosition({4.6f, 0, 10});
  // The light hangs on the post's child named "Globe" and so takes its place. The result of Find
  // is used directly, so the lamp post's mesh builder must keep that name.
  SceneObject& lamp = world.CreateObject("MenuLamp", &post.GetTransform().Find("Globe")->Object().GetTransform());
  Light& warm = lamp.AddComponent<Light>(Light::Type::Point);
  warm.colour = Vec3(1.0f, 0.68f, 0.35f);
  warm.range = 9.0f;
  warm.intensity = 1.4f;

  const MeshPtr pine = meshes::PineTree();
  const auto trees = Material::Make(Vec4(1));
  const Vec3 pines[] = {{-7, 0, 14}, {-4.5f, 0, 17}, {-10, 0, 20}, {-2.5f, 0, 22}, {11, 0, 19},
                        {9, 0, 13},  {14, 0, 24},    {-13, 0, 12}, {-6, 0, 26},    {6, 0, 28}};
  // The pines share one mesh and one material. The yaw comes from each tree's x, for example 6 *
  // 37 = 222 degrees, so that they show different sides and yet stand the same each time.
  for (const Vec3& p : pines) Place(world, "MenuPine", pine, trees, p, p.x * 37.0f);

  auto shadow = Material::Make(Vec4(0.025f, 0.022f, 0.03f, 1));
  auto glow = Material::Make(Vec4(1.0f, 0.35f, 0.2f, 1));
  glow->unlit = true;
  glow->emissive = Vec3(1.0f, 0.2f, 0.15f);
  // The creature's front is +z, where its eyes are, and the camera looks at it from -z, so a yaw
  // of 165 turns it almost fully towards the viewer.
  BuildCreature(world, {-5.2f, 0, 5.0f}, 165, shadow, glow);

  MenuBackdrop backdrop;
  backdrop.trophy = &BuildTrophy(world, {-2.2f, 0.7f, -3.0f});

  // The records sign beside the trophy: a small world canvas facing the camera.
  SceneObject& sign = world.CreateObject("RecordsSign");
  sign.GetTransform().SetPosition({-0.95f, 0.62f, -3.0f});
  sign.GetTransform().SetEulerAngles({0, 0, 0});
  Canvas& canvas = sign.AddComponent<Canvas>();
  canvas.mode = CanvasMode::World;
  canvas.worldSize = Vec2(300, 90);
  // 300 by 90 canvas units at 0.0055 each make a sign 1.65 wide and about 0.5 high, which leaves
  // it just clear of the trophy on its left.
  canvas.worldUnitSize = 0.0055f;
  // The zeros are a first text: the menu registers this label with its wording, which writes the
  // real times over it.
  backdrop.timeText = &ui::Text(world, "TimeText", &sign.GetTransform(), ui::Place::Fill(),
                                game::MenuController::RunTimesText(0, 0), 24);
  return backdrop;
}

}  // namespace content
