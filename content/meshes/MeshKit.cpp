/*
 * Collects transformed primitives and merges them into one mesh. Each addition stores a raw
 * pointer with its matrix in one list and the owning handle in another, so the kit must outlive
 * the merge.
 */
#include "content/meshes/MeshKit.h"

#include <cmath>

namespace content::meshes {
using namespace engine;

// The matrix applies scale first, then rotation, then translation, so scale follows the part's own
// axes.
Mat4 Placed(const Vec3& at, const Vec3& eulerDegrees, const Vec3& scale) {
  return glm::translate(Mat4(1), at) * glm::mat4_cast(math::FromEuler(eulerDegrees)) * glm::scale(Mat4(1), scale);
}

MeshKit& MeshKit::Add(MeshPtr mesh, const Vec3& at, const Vec3& eulerDegrees, const Vec3& scale) {
  parts_.push_back({mesh.get(), Placed(at, eulerDegrees, scale), Vec4(0)});
  keep_.push_back(std::move(mesh));
  return *this;
}

MeshKit& MeshKit::Strut(const Vec3& from, const Vec3& to, float thickness, const Vec4& colour) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  if (length < 1e-5f) return *this;
  // The unit box stands along y; turn y onto the strut's direction.
  const Vec3 dir = along / length;
  // When the strut is vertical this cross product vanishes and cannot be normalised. Pointing up
  // then needs no turn, and pointing down takes a half turn about x.
  const Vec3 axis = glm::cross(Vec3(0, 1, 0), dir);
  const float sine = glm::length(axis);
  const Quat turn = sine < 1e-5f ? (dir.y > 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(math::kPi, Vec3(1, 0, 0)))
                                 : glm::angleAxis(std::atan2(sine, dir.y), axis / sine);
  const Mat4 m = glm::translate(Mat4(1), (from + to) * 0.5f) * glm::mat4_cast(turn) *
                 glm::scale(Mat4(1), Vec3(thickness, length, thickness));
  MeshPtr unit = MeshBuilder::Box(Vec3(1), colour);
  parts_.push_back({unit.get(), m, Vec4(0)});
  keep_.push_back(std::move(unit));
  return *this;
}

MeshPtr MeshKit::Merge() const { return MeshBuilder::Merge(parts_); }

}  // namespace content::meshes
