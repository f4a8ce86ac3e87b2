/*
 * Builds a visible, collidable, tagged object in one call; SolidBox makes the coloured box mesh
 * and leaves the rest to Solid.
 */
#include "content/level/Solids.h"

#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
using namespace engine;

SceneObject& Solid(World& w, std::string name, const MeshPtr& mesh, const Vec3& centre, const Vec3& size,
                   const char* tag, float yaw, Transform* parent, Walk walk) {
  SceneObject& o = w.CreateObject(std::move(name), parent);
  // The object's origin goes to `centre`, so a 0.9 m crate on the ground needs y 0.45. A mesh with
  // its origin elsewhere needs its collider and obstacle centres set afterwards.
  o.GetTransform().SetPositionAndRotation(centre, math::FromEuler({0, yaw, 0}));
  o.AddComponent<MeshRenderer>(mesh, Material::Make(Vec4(1)));
  o.SetTag(tag);
  o.AddComponent<BoxCollider>().SetSize(size);
  if (walk == Walk::Around) o.AddComponent<NavObstacle>().size = size;
  return o;
}

SceneObject& SolidBox(World& w, std::string name, const Vec3& centre, const Vec3& size, const Vec4& colour,
                      const char* tag, float yaw, Transform* parent, Walk walk) {
  return Solid(w, std::move(name), MeshBuilder::Box(size, colour), centre, size, tag, yaw, parent, walk);
}

}  // namespace content
