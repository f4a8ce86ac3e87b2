/*
 * Builds two low-sided trees, each merged into a single mesh from a bark trunk and overlapping
 * crown shapes.
 */
#include "content/meshes/TreeMeshes.h"

#include "engine/render/MeshBuilder.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kBark(0.28f, 0.19f, 0.12f, 1);

// Scale acts first, then the yaw, then the move, so `p` is where the shape's centre ends up,
// unscaled.
Mat4 At(const Vec3& p, float yaw = 0.0f, const Vec3& scale = Vec3(1)) {
  return glm::translate(Mat4(1), p) * glm::mat4_cast(math::FromEuler({0, yaw, 0})) * glm::scale(Mat4(1), scale);
}
}  // namespace

MeshPtr PineTree() {
  const Vec4 needles(0.07f, 0.17f, 0.09f, 1);
  const MeshPtr trunk = MeshBuilder::Cylinder(0.18f, 2.0f, 6, kBark);
  const MeshPtr lower = MeshBuilder::Cone(1.5f, 2.6f, 7, needles), upper = MeshBuilder::Cone(1.0f, 2.2f, 7, needles);
  // Shapes are centred on their height: the trunk spans 0 to 2.0, the lower cone 0.7 to 3.3 and
  // the upper 2.3 to 4.5, so the joins stay hidden. Merge gets raw pointers, so the locals must
  // outlive the call.
  return MeshBuilder::Merge({{trunk.get(), At({0, 1.0f, 0}), Vec4(0)},
                             {lower.get(), At({0, 2.0f, 0}), Vec4(0)},
                             {upper.get(), At({0, 3.4f, 0}), Vec4(0)}});
}

MeshPtr BroadTree() {
  const MeshPtr crown = MeshBuilder::Sphere(1.6f, 5, 7, Vec4(0.11f, 0.2f, 0.08f, 1));
  const MeshPtr thick = MeshBuilder::Cylinder(0.25f, 2.4f, 6, kBark);
  // One sphere serves twice: flattened as the main crown, and at 0.6 size as a side clump.
  return MeshBuilder::Merge({{thick.get(), At({0, 1.2f, 0}), Vec4(0)},
                             {crown.get(), At({0, 3.2f, 0}, 0, {1.0f, 0.85f, 1.0f}), Vec4(0)},
                             {crown.get(), At({0.8f, 2.8f, 0.3f}, 40, Vec3(0.6f)), Vec4(0)}});
}

}  // namespace content::meshes
