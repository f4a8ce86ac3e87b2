/*
 * Merges one straw box and two thin bands into a single mesh.
 */
#include "content/meshes/HayBaleMesh.h"

#include "engine/render/MeshBuilder.h"

namespace content::meshes {
using namespace engine;

MeshPtr HayBale() {
  const MeshPtr straw = MeshBuilder::Box(kHayBaleSize, Vec4(0.72f, 0.6f, 0.3f, 1));
  // Two percent taller and deeper than the straw, so the bands stand out instead of sharing its
  // faces and flickering.
  const MeshPtr twine = MeshBuilder::Box(kHayBaleSize * Vec3(0.06f, 1.02f, 1.02f), Vec4(0.35f, 0.25f, 0.14f, 1));
  return MeshBuilder::Merge({{straw.get(), Mat4(1), Vec4(0)},
                             {twine.get(), glm::translate(Mat4(1), {-0.3f, 0, 0}), Vec4(0)},
                             {twine.get(), glm::translate(Mat4(1), {0.3f, 0, 0}), Vec4(0)}});
}

}  // namespace content::meshes
