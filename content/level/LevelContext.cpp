/*
 * Sets up the shared canvas with its layers and turns flat map points into points on the ground.
 * The layers are created one after another under one root, and that order decides which is drawn
 * over which.
 */
#include "content/level/LevelContext.h"

#include "content/level/UiKit.h"
#include "content/pictures/InterfaceIcons.h"
#include "engine/scene/Terrain.h"
#include "engine/ui/Canvas.h"

namespace content {
using namespace engine;

Vec3 OnGround(const Terrain* terrain, Vec2 at) {
  if (!terrain) return Vec3(at.x, LevelMap::kGroundHeight, at.y);
  const Vec3 corner = terrain->GetTransform().Position();
  // Heights are sampled relative to the terrain's corner: with the corner at x = -10, a point at x
  // = 4 samples at 14. The corner's own height is added back afterwards.
  const Vec2 local = at - Vec2(corner.x, corner.z);
  return Vec3(at.x, corner.y + terrain->Data().InterpolatedHeight(local.x, local.y), at.y);
}

LevelContext::LevelContext(World& w) : world(w) {
  RegisterInterfaceIcons();
  SceneObject& root = world.CreateObject("LevelCanvas");
  Canvas& c = root.AddComponent<Canvas>();
  c.referenceResolution = Vec2(1920, 1080);
  c.matchWidthOrHeight = 0.5f;
  canvas = Ref<SceneObject>(&root);
  Transform* parent = &root.GetTransform();
  controls = Ref<PanelGroup>(&ui::Panel(world, "Controls", parent, ui::Place::Fill(), true, Vec4(0)));
  readouts = Ref<SceneObject>(&ui::Rect(world, "Readouts", parent, ui::Place::Fill()));
  screens = Ref<SceneObject>(&ui::Rect(world, "Screens", parent, ui::Place::Fill()));
  notices = Ref<SceneObject>(&ui::Rect(world, "Notices", parent, ui::Place::Fill()));
}

Vec3 LevelContext::Ground(Vec2 at) const {
  return OnGround(terrain ? terrain->GetComponent<Terrain>() : nullptr, at);
}

}  // namespace content
