/*
 * Builds the fixed scenery from coloured boxes, cylinders and spheres. BuildLevelProps reads the
 * ground height once at the yard and once at the market, and the builders place their pieces by
 * offsets from those two points, so both sites must be level. Pieces go through Visual, which only
 * draws, or through SolidBox, which adds a collider and, where walkers must go round, a navigation
 * obstacle. MakeTreeMeshes stands apart: it returns meshes and a material and places nothing.
 */
#include "content/level/LevelProps.h"

#include "content/level/LevelTerrain.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Terrain.h"

namespace content {
using namespace engine;

namespace {
// Read from right to left: the mesh is scaled, then turned, then moved, so the scale leaves the
// position `p` untouched.
Mat4 At(const Vec3& p, float yaw = 0.0f, const Vec3& scale = Vec3(1)) {
  return glm::translate(Mat4(1), p) * glm::mat4_cast(math::FromEuler({0, yaw, 0})) * glm::scale(Mat4(1), scale);
}

// Position and yaw are set in world space even when there is a parent; the parent serves to group.
// There is no collider, so the player passes through what is made by this alone.
SceneObject& Visual(World& w, std::string name, const MeshPtr& mesh, const Vec3& position, Transform* parent,
                    float yaw = 0.0f) {
  SceneObject& o = w.CreateObject(std::move(name), parent);
  o.GetTransform().SetPositionAndRotation(position, math::FromEuler({0, yaw, 0}));
  o.AddComponent<MeshRenderer>(mesh, Material::Make(Vec4(1)));
  return o;
}

// The farmhouse stands south of the yard: its door faces north (+z), over the yard.
void BuildHouse(World& w, const Vec3& door, Transform* parent) {
  // The whole house takes its height from the door point. Its back corners lie about 14.9 m from
  // the yard's middle, inside the 16 m the map lists as flat.
  const float y = door.y;
  const Vec4 plank(0.42f, 0.29f, 0.17f, 1), wall(0.55f, 0.5f, 0.42f, 1), roof(0.25f, 0.1f, 0.08f, 1);
  SceneObject& house = w.CreateObject("Farmhouse", parent);
  Transform* h = &house.GetTransform();
  // Walls: back, two sides, and the front in two pieces around the door.
  SolidBox(w, "WallBack", {door.x, y + 1.6f, door.z - 8.0f}, {10.0f, 3.2f, 0.3f}, wall, "Untagged", 0, h);
  SolidBox(w, "WallLeft", {door.x - 5.0f, y + 1.6f, door.z - 4.0f}, {0.3f, 3.2f, 8.0f}, wall, "Untagged", 0, h);
  SolidBox(w, "WallRight", {door.x + 5.0f, y + 1.6f, door.z - 4.0f}, {0.3f, 3.2f, 8.0f}, wall, "Untagged", 0, h);
  // The front pieces cover x -5 to -1 and 1 to 5 from the door's middle, leaving a doorway 2 m
  // wide; the lintel closes it from 2.4 m up to the wall tops at 3.2 m.
  SolidBox(w, "WallFrontL", {door.x - 3.0f, y + 1.6f, door.z}, {4.0f, 3.2f, 0.3f}, wall, "Untagged", 0, h);
  SolidBox(w, "WallFrontR", {door.x + 3.0f, y + 1.6f, door.z}, {4.0f, 3.2f, 0.3f}, wall, "Untagged", 0, h);
  SolidBox(w, "Lintel", {door.x, y + 2.8f, door.z}, {2.0f, 0.8f, 0.3f}, wall, "Untagged", 0, h);
  SolidBox(w, "Roof", {door.x, y + 3.4f, door.z - 4.0f}, {11.0f, 0.4f, 9.0f}, roof, "Untagged", 0, h);
  // Floors of wood inside and on the porch, a little above the yard.
  SolidBox(w, "Floor", {door.x, y + 0.05f, door.z - 4.0f}, {9.7f, 0.1f, 7.7f}, plank, kGroundWood, 0, h, Walk::On);
  // Walk::On matters here and on the floor: as obstacles they would shut walkers out of the house.
  // The porch runs from z -6 to -3 of the yard, so the map's Spawn at -4.5 stands on it.
  SolidBox(w, "Porch", {door.x, y + 0.05f, door.z + 1.5f}, {6.0f, 0.1f, 3.0f}, plank, kGroundWood, 0, h, Walk::On);
  // A lamp by the door and one inside: the only warm light in the yard.
  SceneObject& lamp = w.CreateObject("PorchLamp", h);
  lamp.GetTransform().SetPosition({door.x + 1.4f, y + 2.5f, door.z + 0.4f});
  Light& l = lamp.AddComponent<Light>(Light::Type::Point);
  l.colour = Vec3(1.0f, 0.7f, 0.4f);
  l.intensity = 1.6f;
  l.range = 9.0f;
  // The light brightens its surroundings but has no shape; the emissive sphere is what the player
  // sees glowing.
  auto bulb = std::make_shared<Material>();
  bulb->colour = Vec4(1.0f, 0.8f, 0.5f, 1);
  bulb->emissive = Vec3(1.0f, 0.7f, 0.35f);
  lamp.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.12f), bulb);
  // A light without a bulb mesh. Its 8 m range covers the room, as the farthest floor corner is
  // about 6.8 m away.
  SceneObject& inside = w.CreateObject("KitchenLamp", h);
  inside.GetTransform().SetPosition({door.x, y + 2.8f, door.z - 4.0f});
  Light& li = inside.AddComponent<Light>(Light::Type::Point);
  li.colour = Vec3(1.0f, 0.75f, 0.45f);
  li.intensity = 1.2f;
  li.range = 8.0f;
}

void BuildMarket(World& w, const Vec3& centre, Transform* parent) {
  SceneObject& market = w.CreateObject("Market", parent);
  Transform* m = &market.GetTransform();
  SolidBox(w, "MarketSquare", centre + Vec3(0, 0.04f, 0), {16.0f, 0.08f, 16.0f}, Vec4(0.42f, 0.41f, 0.4f, 1),
           kGroundStone, 0, m, Walk::On);
  const Vec4 awningA(0.55f, 0.12f, 0.1f, 1), awningB(0.12f, 0.3f, 0.5f, 1), wood(0.4f, 0.28f, 0.16f, 1);
  for (int i = 0; i < 3; ++i) {
    // With the market's middle at (24, 24) the stalls stand at x 19, 24 and 29, z 29.5, the same
    // spots as MarketStall1 to 3 in the map's table; change both together.
    const Vec3 stall = centre + Vec3(-5.0f + 5.0f * static_cast<float>(i), 0, 5.5f);
    SolidBox(w, "StallCounter", stall + Vec3(0, 0.5f, 0), {3.2f, 1.0f, 1.0f}, wood, "Untagged", 0, m);
    SceneObject& awning = Visual(w, "Awning", MeshBuilder::Box({3.6f, 0.12f, 1.8f}, i % 2 ? awningB : awningA),
                                 stall + Vec3(0, 2.4f, -0.3f), m);
    (void)awning;
    // Two poles hold the front edge, on the south side. They are drawn only and stop nobody.
    for (float dx : {-1.6f, 1.6f})
      Visual(w, "Pole", MeshBuilder::Cylinder(0.06f, 2.4f, 6, wood), stall + Vec3(dx, 1.2f, -1.1f), m);
  }
  for (int i = 0; i < 4; ++i) {
    // The start angle of 0.785 is an eighth of a turn, so the posts stand towards the corners: the
    // first is about 4.95 m out along both x and z, well within the 16 m slab.
    const float a = static_cast<float>(i) * math::kPi * 0.5f + 0.785f;
    const Vec3 p = centre + Vec3(std::cos(a) * 7.0f, 0, std::sin(a) * 7.0f);
    SceneObject& post = Visual(w, "LampPost", MeshBuilder::Cylinder(0.08f, 3.0f, 6, Vec4(0.15f, 0.15f, 0.15f, 1)),
                               p + Vec3(0, 1.5f, 0), m);
    SceneObject& lamp = w.CreateObject("MarketLamp", &post.GetTransform());
    // The post's origin is at its mid-height, 1.5 m, so 1.6 m more puts the lamp at 3.1 m, just
    // above the post's top.
    lamp.GetTransform().SetLocalPosition({0, 1.6f, 0});
    Light& l = lamp.AddComponent<Light>(Light::Type::Point);
    l.colour = Vec3(1.0f, 0.72f, 0.42f);
    l.intensity = 1.5f;
    l.range = 10.0f;
    auto glow = std::make_shared<Material>();
    glow->emissive = Vec3(1.0f, 0.75f, 0.4f);
    lamp.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.18f), glow);
  }
}

void BuildYardClutter(World& w, const Vec3& yard, Transform* parent) {
  SceneObject& clutter = w.CreateObject("YardClutter", parent);
  Transform* c = &clutter.GetTransform();
  const Vec4 crate(0.5f, 0.36f, 0.2f, 1), barrel(0.35f, 0.22f, 0.12f, 1), fence(0.38f, 0.3f, 0.2f, 1);
  // Two crates of 0.9 m stand on the ground; the third, 0.8 m high with its middle at 1.3, rests
  // on their tops at 0.9.
  SolidBox(w, "Crate", yard + Vec3(-7.5f, 0.45f, -3.0f), Vec3(0.9f), crate, kGroundWood, 15, c);
  SolidBox(w, "Crate", yard + Vec3(-8.4f, 0.45f, -2.2f), Vec3(0.9f), crate, kGroundWood, -8, c);
  SolidBox(w, "Crate", yard + Vec3(-7.9f, 1.3f, -2.6f), Vec3(0.8f), crate, kGroundWood, 40, c);
  for (int i = 0; i < 3; ++i) {
    SceneObject& b = SolidBox(w, "Barrel", yard + Vec3(7.5f, 0.55f, -4.0f + 1.1f * static_cast<float>(i)),
                              {0.8f, 1.1f, 0.8f}, barrel, kGroundWood, 0, c);
    // Only the look becomes round: the collider and any obstacle keep the 0.8 by 1.1 by 0.8 box
    // from SolidBox.
    b.GetComponent<MeshRenderer>()->mesh = MeshBuilder::Cylinder(0.4f, 1.1f, 10, barrel);
  }
  // A low fence round the chicken run west of the house.
  const Vec3 run = yard + Vec3(-10.0f, 0, 6.0f);
  // `t` is the start of a 2 m panel and t + 1 its middle: -3 gives a panel from -3 to -1, and four
  // of them run on to 5 without a gap. The loop sets two rows along x and one along z, and none on
  // the east side.
  for (int i = 0; i < 4; ++i) {
    const float t = -3.0f + 2.0f * static_cast<float>(i);
    SolidBox(w, "Fence", run + Vec3(t + 1.0f, 0.45f, -4.0f), {2.0f, 0.9f, 0.12f}, fence, kGroundWood, 0, c);
    SolidBox(w, "Fence", run + Vec3(t + 1.0f, 0.45f, 4.0f), {2.0f, 0.9f, 0.12f}, fence, kGroundWood, 0, c);
    SolidBox(w, "Fence", run + Vec3(-3.0f, 0.45f, t + 1.0f), {0.12f, 0.9f, 2.0f}, fence, kGroundWood, 0, c);
  }
}

}  // namespace

// One `size` feeds the mesh, the collider and the obstacle, so what is seen, touched and walked
// round agree. `centre` is the box's middle: to stand on the ground it must be raised by half the
// height. The tag also picks the footstep sound.
SceneObject& SolidBox(World& w, std::string name, const Vec3& centre, const Vec3& size, const Vec4& colour,
                      const char* tag, float yaw, Transform* parent, Walk walk) {
  SceneObject& o = Visual(w, std::move(name), MeshBuilder::Box(size, colour), centre, parent, yaw);
  o.SetTag(tag);
  o.AddComponent<BoxCollider>().size = size;
  if (walk == Walk::Around) o.AddComponent<NavObstacle>().size = size;
  return o;
}

TreeMeshes MakeTreeMeshes() {
  TreeMeshes t;
  const Vec4 bark(0.28f, 0.19f, 0.12f, 1), needles(0.07f, 0.17f, 0.09f, 1), leaves(0.11f, 0.2f, 0.08f, 1);
  const MeshPtr trunk = MeshBuilder::Cylinder(0.18f, 2.0f, 6, bark);
  const MeshPtr lower = MeshBuilder::Cone(1.5f, 2.6f, 7, needles), upper = MeshBuilder::Cone(1.0f, 2.2f, 7, needles);
  // The trunk is 2 m long and lifted by 1, so the tree's origin is at its foot and can be set
  // straight on the ground.
  t.pine = MeshBuilder::Merge({{trunk.get(), At({0, 1.0f, 0}), Vec4(0)},
                               {lower.get(), At({0, 2.0f, 0}), Vec4(0)},
                               {upper.get(), At({0, 3.4f, 0}), Vec4(0)}});
  const MeshPtr crown = MeshBuilder::Sphere(1.6f, 5, 7, leaves);
  const MeshPtr thick = MeshBuilder::Cylinder(0.25f, 2.4f, 6, bark);
  // One sphere serves twice: flattened to 0.85 as the main crown, whose underside at about 1.84 m
  // hides the trunk's top at 2.4, and at 0.6 size as a side clump.
  t.broad = MeshBuilder::Merge({{thick.get(), At({0, 1.2f, 0}), Vec4(0)},
                                {crown.get(), At({0, 3.2f, 0}, 0, {1.0f, 0.85f, 1.0f}), Vec4(0)},
                                {crown.get(), At({0.8f, 2.8f, 0.3f}, 40, Vec3(0.6f)), Vec4(0)}});
  // White, because the bark and leaf colours were given to the meshes; both kinds of tree can
  // share it.
  t.material = Material::Make(Vec4(1));
  return t;
}

void BuildLevelProps(World& world, Transform* terrainRoot) {
  // The root itself must not be null, but it may lack a Terrain; the ground then counts as height
  // 0.
  const Terrain* terrain = terrainRoot->Object().GetComponent<Terrain>();
  const Vec3 origin = terrainRoot->Position();
  // Takes x and z in the terrain's own frame, where the height is looked up, and shifts the result
  // by the root's position into the world.
  const auto ground = [&](Vec2 local) {
    return Vec3(origin.x + local.x, terrain ? terrain->Data().InterpolatedHeight(local.x, local.y) + origin.y : 0,
                origin.z + local.y);
  };
  const Vec3 yard = ground(LevelLayout::kYardCentre);
  // The beaten earth of the yard: a thin slab on the flat ground, so steps sound of dirt there.
  SolidBox(world, "YardDirt", yard + Vec3(0, 0.02f, 2.0f), {22.0f, 0.04f, 14.0f}, Vec4(0.3f, 0.22f, 0.14f, 1),
           kGroundDirt, 0, nullptr, Walk::On);
  // The door goes 6 m south of the yard's middle, which agrees with FarmhouseDoor in the map's
  // table.
  BuildHouse(world, yard + Vec3(0, 0, -6.0f), nullptr);
  BuildYardClutter(world, yard, nullptr);
  const Vec3 market = ground(LevelLayout::kMarketCentre);
  BuildMarket(world, market, nullptr);
}

}  // namespace content
