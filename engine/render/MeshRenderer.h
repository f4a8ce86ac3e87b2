#pragma once
// Draws a mesh with one or more materials. Every material draws the whole mesh, in order: extra
// materials (an outline, a decal colour) are drawn over the first one.
#include <vector>

#include "engine/core/Recycler.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) {
    if (material) materials.push_back(std::move(material));
  }

  MeshPtr mesh;
  RecycledVector<MaterialPtr> materials;  // recycled: renderers come and go with the hens' eggs

  // The first material (what the game means by "the renderer's material"), or nullptr.
  MaterialPtr GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces the first material, keeping any extra ones.
  void SetMaterial(MaterialPtr material);
  // World-space box around the mesh (axis-aligned); empty meshes give a point at the object.
  void WorldBounds(Vec3& min, Vec3& max) const;
};

}  // namespace engine
