/*
 * Swaps a renderer's first material and measures its mesh's box in world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void MeshRenderer::SetMaterial(MaterialPtr material) {
  if (materials.empty()) materials.push_back(std::move(material));
  else materials.front() = std::move(material);
}

void MeshRenderer::WorldBounds(Vec3& min, Vec3& max) const {
  const Mat4 m = GetTransform().LocalToWorld();
  if (!mesh || mesh->vertices.empty()) {
    min = max = Vec3(m[3]);
    return;
  }
  const Vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
  min = Vec3(1e30f);
  max = Vec3(-1e30f);
  // Bits 0, 1 and 2 of i pick hi or lo on x, y and z (i = 5: hi.x, lo.y, hi.z), because rotation
  // can make any corner the extreme one.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec3 w = Vec3(m * Vec4(corner, 1));
    min = glm::min(min, w);
    max = glm::max(max, w);
  }
}

}  // namespace engine
