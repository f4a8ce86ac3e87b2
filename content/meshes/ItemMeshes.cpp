/*
 * Builds small props from one to three coloured primitives centred on the origin, so whoever
 * places them supplies the lift off the ground. Merge is handed raw pointers, and the named locals
 * keep the parts alive through that call.
 */
#include "content/meshes/ItemMeshes.h"

#include "engine/render/MeshBuilder.h"

namespace content::meshes {
using namespace engine;

MeshPtr FlourSack() {
  const MeshPtr body = MeshBuilder::Box({0.32f, 0.42f, 0.2f}, Vec4(0.9f, 0.87f, 0.78f, 1));
  // The tie spans y 0.20 to 0.28, sunk 1 cm into a body that ends at 0.21, so no gap opens between
  // them.
  const MeshPtr tie = MeshBuilder::Cylinder(0.05f, 0.08f, 6, Vec4(0.55f, 0.4f, 0.25f, 1));
  const MeshPtr band = MeshBuilder::Box({0.33f, 0.06f, 0.21f}, Vec4(0.75f, 0.2f, 0.15f, 1));
  return MeshBuilder::Merge({{body.get(), Mat4(1), Vec4(0)},
                             {tie.get(), glm::translate(Mat4(1), Vec3(0, 0.24f, 0)), Vec4(0)},
                             {band.get(), glm::translate(Mat4(1), Vec3(0, 0.02f, 0)), Vec4(0)}});
}

// Taller than wide: the template stretches it 1.3 times along y.
MeshPtr Egg() { return MeshBuilder::Sphere(0.045f, 6, 8, Vec4(0.95f, 0.9f, 0.8f, 1)); }

MeshPtr Log() { return MeshBuilder::Cylinder(0.09f, 0.6f, 8, Vec4(0.45f, 0.3f, 0.17f, 1)); }

MeshPtr Banknotes() {
  const MeshPtr stack = MeshBuilder::Box({0.16f, 0.05f, 0.08f}, Vec4(0.3f, 0.6f, 0.3f, 1));
  // A little taller and deeper than the stack, so its faces stand proud of the notes instead of
  // coinciding with them.
  const MeshPtr strap = MeshBuilder::Box({0.03f, 0.055f, 0.085f}, Vec4(0.95f, 0.85f, 0.4f, 1));
  return MeshBuilder::Merge({{stack.get(), Mat4(1), Vec4(0)}, {strap.get(), Mat4(1), Vec4(0)}});
}

MaterialPtr SmallItemMaterial() {
  MaterialPtr m = Material::Make(Vec4(1));
  m->emissive = Vec3(0.09f, 0.085f, 0.07f);
  return m;
}

}  // namespace content::meshes
