#pragma once
// A merged mesh put together from placed primitives: each part is added with where it sits, how
// it is turned (Euler degrees) and stretched, and the kit keeps the parts alive until merged.
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace content::meshes {

engine::Mat4 Placed(const engine::Vec3& at, const engine::Vec3& eulerDegrees = engine::Vec3(0),
                    const engine::Vec3& scale = engine::Vec3(1));

class MeshKit {
 public:
  MeshKit& Add(engine::MeshPtr mesh, const engine::Vec3& at, const engine::Vec3& eulerDegrees = engine::Vec3(0),
               const engine::Vec3& scale = engine::Vec3(1));
  // A unit box stretched between two points, `thickness` across (a wire, a stick, a strut).
  MeshKit& Strut(const engine::Vec3& from, const engine::Vec3& to, float thickness, const engine::Vec4& colour);
  engine::MeshPtr Merge() const;

 private:
  std::vector<engine::MeshPtr> keep_;
  std::vector<engine::MeshPart> parts_;
};

}  // namespace content::meshes
