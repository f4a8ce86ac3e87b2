/*
 * Turns an indexed triangle list into a Bullet triangle-mesh shape: SetMesh only stores the arrays
 * and marks the shape as changed, and CreateShape later bakes the world scale into a new triangle
 * store.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletState.h"
#include "engine/physics/ShapeSupport.h"

namespace engine {

MeshCollider::MeshCollider() = default;

// Runs before the members are destroyed, so mesh_ still exists while the collider leaves.
MeshCollider::~MeshCollider() { LeavePhysics(); }

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& worldScale) {
  if (!shapes::PositiveFinite(shapes::Magnitude(worldScale))) {
    WarnBadShape("mesh scale must not be zero");
    return nullptr;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  const size_t count = vertices_.size();
  // A trailing partial triangle is dropped: 8 indices give triangles at 0 and 3, and the last two
  // are ignored.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t ia = indices_[i], ib = indices_[i + 1], ic = indices_[i + 2];
    if (ia >= count || ib >= count || ic >= count) continue;
    const Vec3 a = vertices_[ia] * worldScale, b = vertices_[ib] * worldScale, c = vertices_[ic] * worldScale;
    if (!math::IsFinite(a) || !math::IsFinite(b) || !math::IsFinite(c)) continue;
    if (glm::length(glm::cross(b - a, c - a)) <= 1e-10f) continue;  // no area: nothing to hit
    mesh->addTriangle(ToBt(a), ToBt(b), ToBt(c), true);
  }
  if (mesh->getNumTriangles() == 0) {
    WarnBadShape("mesh has no usable triangle");
    return nullptr;
  }
  // Bullet's shape keeps a pointer to the mesh rather than a copy, so mesh_ must live as long as
  // the shape.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  mesh_ = std::move(mesh);  // the previous shape was freed before this call
  return shape;
}

}  // namespace engine
