#pragma once
// A triangle mesh, for static level geometry (a kinematic body may carry one too; a dynamic
// body's mesh only meets convex shapes). Vertices are in the object's space before scaling;
// every three indices make a triangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Replaces the triangles; the collider is rebuilt at the next physics step.
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  std::unique_ptr<btTriangleMesh> mesh_;  // what the shape reads; replaced with the shape
};

}  // namespace engine
