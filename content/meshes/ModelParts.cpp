/*
 * Creates a named child at an offset under a parent and returns it, so that further parts can hang
 * from it.
 */
#include "content/meshes/ModelParts.h"

#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

SceneObject& ModelPart(World& w, const char* name, Transform& parent, const Vec3& at, MeshPtr mesh,
                       MaterialPtr material) {
  SceneObject& o = w.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  // Without a mesh the object is a bare joint, and any material passed is ignored.
  if (mesh) o.AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : Material::Make(Vec4(1)));
  return o;
}

}  // namespace content::meshes
