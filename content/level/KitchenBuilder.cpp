/*
 * Furnishes the kitchen with tables, shelves and tool stands, then adds the mixing bowl, the
 * rolling board, the first tools and a spawner for flour and wood. The stations are built by
 * functions registered as templates, so a station can be built again by instantiating its name.
 * Order matters: the room comes first because its stands create the spots that the station
 * builders look up by name, and a template must be registered before it is instantiated. Dough
 * goes from the bowl to the board, whose animation leaves a rolled dough carrying its own bake
 * timer.
 */
#include "content/level/KitchenBuilder.h"

#include <string>

#include "content/level/CounterPanel.h"
#include "engine/ui/Label.h"
#include "game/kitchen/IngredientManager.h"
#include "content/level/KitchenItems.h"
#include "content/level/KitchenMotions.h"
#include "content/level/Solids.h"
#include "content/meshes/KitchenMeshes.h"
#include "content/meshes/StationMeshes.h"
#include "content/meshes/Surfaces.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Registry.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/ItemSpawner.h"
#include "game/kitchen/MixingBowlInteractable.h"
#include "game/kitchen/PickableDough.h"
#include "game/interaction/PickupSettings.h"

namespace content {
using namespace engine;

namespace {

constexpr float kCountersHeight = 0.55f;  // over a station's top

// Makes a part that is only seen, with no collider. The position is local to the parent; a null
// parent leaves the part at the world's root, as BuildRolledDough needs. Callers add colliders or
// swap the material on the object returned.
SceneObject& Look(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Make(Vec4(1)));
  return o;
}

// A dough that is taken with empty hands: seen, solid, held like an item, falling once let go.
SceneObject& TakeableDough(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh, const Vec3& box) {
  SceneObject& dough = Look(w, name, parent, at, std::move(mesh));
  dough.AddComponent<BoxCollider>().SetSize(box);
  // Lifts the box by half its height so that it starts at the dough's origin: a height of 0.1 puts
  // the centre at 0.05 and the box from 0 to 0.1.
  dough.GetComponent<BoxCollider>()->SetCentre({0, box.y * 0.5f, 0});
  RigidBody& body = dough.AddComponent<RigidBody>();
  body.SetMass(0.4f);
  body.SetKinematic(true);  // rests in its station until taken
  dough.AddComponent<OutlineHighlight>().SetEnabled(false);
  auto& pose = dough.AddComponent<game::PickupSettings>();
  pose.localRotation = {-10, 40, 0};
  pose.localScale = Vec3(0.7f);
  return dough;
}

// The mixing bowl: flour, egg and whisk go in; the dough comes out. The bowl's own collider is
// the part the crosshair meets; the dough sits above it once whisked.
SceneObject& BuildBowl(World& w) {
  SceneObject& bowl = w.CreateObject("MixingBowl");
  Transform* b = &bowl.GetTransform();
  Look(w, "Shell", b, Vec3(0), meshes::Bowl());
  Look(w, "FlourIn", b, {0, 0.025f, 0}, meshes::FlourHeap());
  Look(w, "EggIn", b, {0.03f, 0.06f, 0.02f}, meshes::EggInBowl());
  // The whisk's mesh is used twice: this one leans by 25 degrees and is handed to the mixing
  // component, while Spinner stands upright on the bowl's axis.
  SceneObject& waiting = Look(w, "WhiskIn", b, {0.05f, 0.03f, 0}, meshes::Whisk());
  waiting.GetTransform().SetLocalRotation(math::FromEuler({0, 0, -25}));
  Look(w, "Spinner", b, {0, 0.03f, 0}, meshes::Whisk());
  BoxCollider& rim = bowl.AddComponent<BoxCollider>();
  // Box sizes are full widths, so the radius is doubled; the centre at half the height sets the
  // box on the bowl's base.
  rim.SetSize({2 * meshes::kBowlRadius, meshes::kBowlHeight, 2 * meshes::kBowlRadius});
  rim.SetCentre({0, meshes::kBowlHeight * 0.5f, 0});
  bowl.AddComponent<OutlineHighlight>().SetEnabled(false);
  auto& mixing = bowl.AddComponent<game::MixingBowlInteractable>();
  mixing.animator = Ref<Animator>(&bowl.AddComponent<Animator>(BowlController()));
  // The panel's list is the recipe: one of each. The panel's own ingredient manager is the one the
  // bowl uses, so what is shown and what is counted cannot drift apart.
  mixing.ingredientManager = Ref<game::IngredientManager>(
      &BuildCounterPanel(w, b, {0, kCountersHeight, 0}, {{"Egg", 1}, {"Flour", 1}, {"Whisk", 1}}));
  mixing.flourSound = SoundBank::Get("bowl_flour");
  mixing.eggSound = SoundBank::Get("bowl_egg");
  mixing.whiskSound = SoundBank::Get("bowl_whisk");
  mixing.addedSound = SoundBank::Get("bowl_item_added");
  mixing.whiskRenderer = Ref<SceneObject>(&waiting);
  // Names the bowl's root, so the parts and the panel parented under it come under this one
  // reference.
  mixing.objectToDestroy = Ref<SceneObject>(&bowl);
  mixing.whiskPrefab = "Whisk";
  // Found by name while the bowl is being built, so BuildRoom must have run before. If the spot is
  // not there the reference stays empty and the bowl is still made.
  if (SceneObject* stand = w.Find("WhiskSpot")) mixing.whiskSpawnPoint = Ref<SceneObject>(stand);
  // The dough lies over the bowl's rim, so the crosshair meets it first once it is there.
  SceneObject& dough = TakeableDough(w, "Dough", b, {0, meshes::kBowlHeight - 0.03f, 0}, meshes::DoughBall(),
                                     {0.36f, 0.1f, 0.36f});
  // The dough's box runs from 0.03 below the rim to 0.07 above it, and that upper part is what
  // stands clear of the bowl's collider. The link back to the bowl tells this dough from a rolled
  // one, which gets a link to its board instead.
  dough.AddComponent<game::PickableDough>().bowlReference = Ref<game::MixingBowlInteractable>(&mixing);
  // Made with the bowl so that its links are set from the start, but kept out of sight and reach
  // until there is dough to take.
  dough.SetActive(false);
  return bowl;
}

// The rolled dough the second rolling leaves on the board; it bakes in the furnace.
SceneObject& BuildRolledDough(World& w) {
  // Built at the origin with no parent, because LayRolledDough gives Instantiate the pose and the
  // parent. The board is not known here either, so the link to it is also set there.
  SceneObject& rolled = TakeableDough(w, "RolledDough", nullptr, Vec3(0), meshes::RolledDough(), {0.3f, 0.1f, 0.55f});
  rolled.AddComponent<game::PickableDough>();
  auto& bake = rolled.AddComponent<game::DoughBakeTimer>();
  bake.bakedBreadPrefab = "Pide";
  bake.smokeParticlePrefab = "BakeSmoke";
  bake.bakeSoundClip = SoundBank::Get("bake_done");
  // Hangs on the dough itself, 0.35 above it, so the countdown goes wherever the dough is carried.
  bake.countdownText = Ref<Label>(&BuildFloatingLabel(w, "Countdown", &rolled.GetTransform(), {0, 0.35f, 0}, 56));
  return rolled;
}

// Lays a fresh rolled dough on the board that rolled it, taken from that board.
void LayRolledDough(Animator& board) {
  // BuildDoughArea hands this function to the roller's animator controller. It captures nothing,
  // so it finds its board through the animator it is given, and one function serves any board.
  auto* roller = board.Object().GetComponent<game::DoughRollerSequence>();
  const Transform& t = board.GetTransform();
  // The point is given in the board's own space, 0.035 above its origin, and turned into a world
  // position; with the board's rotation as well, the dough lines up with a board that has been
  // turned.
  SceneObject* rolled = board.GetWorld().Instantiate("RolledDough", t.TransformPoint({0, 0.035f, 0}), t.Rotation(), &board.GetTransform());
  // Without a roller the dough still lies on the board, only with no link back to it.
  if (!rolled || !roller) return;
  if (auto* take = rolled->GetComponent<game::PickableDough>()) take->doughRollerReference = Ref<game::DoughRollerSequence>(roller);
}

// The board the dough is rolled out on, with its placeholder, the laid dough, the pin that rolls
// it and the rolled dough that comes of it.
SceneObject& BuildDoughArea(World& w) {
  SceneObject& area = w.CreateObject("DoughArea");
  Transform* a = &area.GetTransform();
  Look(w, "Board", a, Vec3(0), meshes::RollerBoard());
  // The placeholder has a material of its own in place of the white one from Look, so the laid
  // dough, with the same mesh in the same spot, stays opaque.
  MaterialPtr ghost = Material::Make(Vec4(1, 1, 1, 0.35f));
  ghost->transparent = true;
  ghost->emissive = Vec3(0.15f, 0.13f, 0.1f);
  SceneObject& placeholder = Look(w, "GhostDough", a, {0, 0.03f, 0}, meshes::DoughBall());
  placeholder.GetComponent<MeshRenderer>()->SetMaterial(ghost);
  SceneObject& laid = Look(w, "LaidDough", a, {0, 0.03f, 0}, meshes::DoughBall());
  Look(w, "HalfRolled", a, {0, 0.03f, 0}, meshes::HalfRolledDough());
  Look(w, "Pin", a, {0, 0.07f, 0}, meshes::RollingPin());
  BoxCollider& top = area.AddComponent<BoxCollider>();
  top.SetSize({0.55f, 0.06f, 0.75f});  // low, so a dough lying on it is met first
  // The box ends 0.06 above the board's origin. A rolled dough laid at 0.035 with a box 0.1 tall
  // reaches 0.135, so 0.075 of it stands clear for the crosshair.
  top.SetCentre({0, 0.03f, 0});
  area.AddComponent<OutlineHighlight>().SetEnabled(false);
  auto& roller = area.AddComponent<game::DoughRollerSequence>();
  roller.animator = Ref<Animator>(&area.AddComponent<Animator>(RollerController(LayRolledDough)));
  roller.ingredientManager = Ref<game::IngredientManager>(&BuildCounterPanel(w, a, {0, kCountersHeight, 0}, {{"Dough", 1}}));
  roller.ghostDough = Ref<SceneObject>(&placeholder);
  roller.realDough = Ref<SceneObject>(&laid);
  if (SceneObject* stand = w.Find("RollerSpot")) roller.rollerRespawnPoint = Ref<SceneObject>(stand);
  roller.rollerPrefab = "Roller";
  roller.addedSound = SoundBank::Get("dough_place");
  roller.firstRollerSound = SoundBank::Get("dough_roll");
  roller.secondRollerSound = SoundBank::Get("dough_roll");
  roller.objectToDestroy = Ref<SceneObject>(&area);
  return area;
}


// Must run before the stations and tools are made, since they look up the spots created at its
// end.
void BuildRoom(LevelContext& level, Transform* kitchen) {
  World& w = level.world;
  const Vec4 top(0.5f, 0.34f, 0.2f, 1);
  Solid(w, "KitchenTable", meshes::Table({1.6f, 0.8f}, top), level.Ground("KitchenTable"), {1.6f, 2 * meshes::kTableHeight, 0.8f},
        kGroundWood, 0, kitchen);
  Solid(w, "RollerTable", meshes::Table({1.6f, 0.8f}, top), level.Ground("DoughRoller"), {1.6f, 2 * meshes::kTableHeight, 0.8f},
        kGroundWood, 0, kitchen);
  for (float x : {-2.6f, 2.6f})
    Solid(w, "KitchenShelf", meshes::KitchenShelf(), level.Ground(Vec2(x, -13.55f)), {1.6f, 3.8f, 0.4f}, kGroundWood, 0, kitchen);
  // The stands, with the spot on each where a fresh tool is put.
  for (const auto& [place, spot] : {std::pair{"WhiskStand", "WhiskSpot"}, std::pair{"RollerStand", "RollerSpot"}}) {
    const LevelPlace& p = LevelMap::Get(place);
    SceneObject& stand = Solid(w, place, meshes::ToolStand(), level.Ground(p.at), {0.5f, 2 * meshes::kStandHeight, 0.5f},
                               kGroundWood, p.yaw, kitchen);
    // As a child of the stand the spot turns with the stand's yaw, and a tool given the spot's
    // pose turns too. It sits just over the stand's top. Its name is the key the other builders
    // search for.
    SceneObject& at = w.CreateObject(spot, &stand.GetTransform());
    at.GetTransform().SetLocalPosition({0, meshes::kStandHeight + 0.05f, 0.05f});
  }
}

void BuildSpawner(LevelContext& level) {
  World& w = level.world;
  SceneObject& o = w.CreateObject("ItemSpawner");
  game::ItemSpawner& spawner = o.AddComponent<game::ItemSpawner>();
  // The map decides how many points there are; each is raised by 0.3 so that an item starts above
  // the ground, not in it.
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::ItemSpawn)) {
    SceneObject& point = w.CreateObject(p->name, &o.GetTransform());
    point.GetTransform().SetPosition(level.Ground(p->at) + Vec3(0, 0.3f, 0));
    spawner.spawnPoints.emplace_back(&point);
  }
  // The prefab names must match registered templates. Wood is tipped by 90 degrees about x because
  // a log is long in y (its box is 0.18 by 0.6 by 0.18), so it lies along z instead of standing on
  // end.
  spawner.spawnableItems = {
      {.prefab = "Flour", .spawnCount = 3, .customName = "Flour", .randomRotation = false, .fixedRotation = {0, 30, 0}},
      {.prefab = "Wood", .spawnCount = 5, .customName = "Wood", .randomRotation = false, .fixedRotation = {90, 0, 0}},
  };
}

}  // namespace

void BuildKitchen(LevelContext& level) {
  World& w = level.world;
  RegisterKitchenItemTemplates();
  SceneObject& kitchen = w.CreateObject("Kitchen");
  BuildRoom(level, &kitchen.GetTransform());
  // These lines only store the functions. The bowl's and the board's run at the Instantiate calls
  // below; the rolled dough's waits until a board asks for one.
  Templates::Register(game::MixingBowlInteractable::kTemplateName, BuildBowl);
  Templates::Register("DoughArea", BuildDoughArea);
  Templates::Register("RolledDough", BuildRolledDough);
  const float onTable = meshes::kTableHeight;
  // The table's height is added to the ground's, which puts the station's origin on the tabletop.
  // The quaternion is written w first, so this one means no rotation.
  w.Instantiate(game::MixingBowlInteractable::kTemplateName, level.Ground("MixingBowl") + Vec3(0, onTable, 0), Quat(1, 0, 0, 0),
                &kitchen.GetTransform());
  w.Instantiate("DoughArea", level.Ground("DoughRoller") + Vec3(0, onTable, 0), Quat(1, 0, 0, 0), &kitchen.GetTransform());
  // The first whisk and rolling pin wait on their stands; the stations put fresh ones there.
  for (const auto& [item, spot] : {std::pair{"Whisk", "WhiskSpot"}, std::pair{"Roller", "RollerSpot"}})
    if (SceneObject* at = w.Find(spot))
      if (SceneObject* tool = w.Instantiate(item, at->GetTransform().Position(), at->GetTransform().Rotation())) tool->SetName(item);
  BuildSpawner(level);
}

}  // namespace content
