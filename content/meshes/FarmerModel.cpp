/*
 * Puts together the farmer as a tree of objects that an animation can pose. The body, head and hat
 * are single parts under the root, while each arm and leg is a joint with its mesh on a child
 * below. The lantern hangs from the right arm's joint, so it swings with the arm.
 */
#include "content/meshes/FarmerModel.h"

#include "content/meshes/FarmMeshes.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {

SceneObject& Part(World& w, const char* name, Transform& parent, const MeshPtr& mesh, const Vec3& at,
                  const MaterialPtr& material) {
  SceneObject& o = w.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(mesh, material);
  return o;
}

// A limb that swings from its top: the joint is animated, the mesh hangs below it.
SceneObject& Limb(World& w, const char* name, Transform& parent, const Vec3& pivot, const Vec3& size,
                  const Vec4& colour, const MaterialPtr& material) {
  SceneObject& joint = w.CreateObject(name, &parent);
  joint.GetTransform().SetLocalPosition(pivot);
  // Lowered by half its length, so the box's top meets the joint and a turn of the joint swings it
  // from there.
  Part(w, "Mesh", joint.GetTransform(), MeshBuilder::Box(size, colour), {0, -size.y * 0.5f, 0}, material);
  return joint;
}

}  // namespace

// Given no colour here: in the farmer's hand the tint and the glow come from the material.
MeshPtr Lantern() { return MeshBuilder::Box({0.12f, 0.17f, 0.12f}); }

SceneObject& BuildFarmer(World& w) {
  const Vec4 coat(0.24f, 0.2f, 0.15f, 1), trousers(0.15f, 0.16f, 0.2f, 1), skin(0.7f, 0.54f, 0.42f, 1),
      hat(0.1f, 0.085f, 0.07f, 1);
  // One material shared by the coat, skin, hat and limbs, so a change to it shows on all of them.
  const MaterialPtr plain = Material::Make(Vec4(1));
  SceneObject& farmer = w.CreateObject("IntroFarmer");
  Transform& f = farmer.GetTransform();
  Part(w, "Body", f, MeshBuilder::Capsule(0.24f, 1.0f, 10, coat), {0, 1.05f, 0}, plain);
  Part(w, "Head", f, MeshBuilder::Sphere(0.14f, 6, 10, skin), {0, 1.7f, 0.02f}, plain);
  const MeshPtr brim = MeshBuilder::Cylinder(0.27f, 0.03f, 12, hat), crown = MeshBuilder::Cylinder(0.15f, 0.17f, 10, hat);
  // The crown's underside is 0.005 above the brim's middle, within its thickness, so no gap shows
  // between them.
  Part(w, "Hat", f,
       MeshBuilder::Merge({{brim.get(), Mat4(1), Vec4(0)}, {crown.get(), glm::translate(Mat4(1), {0, 0.09f, 0}), Vec4(0)}}),
       {0, 1.83f, 0.02f}, plain);
  // Hips at 0.8 and legs 0.8 long bring the feet to y = 0; change both together.
  Limb(w, "LegL", f, {-0.11f, 0.8f, 0}, {0.15f, 0.8f, 0.17f}, trousers, plain);
  Limb(w, "LegR", f, {0.11f, 0.8f, 0}, {0.15f, 0.8f, 0.17f}, trousers, plain);
  Limb(w, "ArmL", f, {-0.31f, 1.43f, 0}, {0.11f, 0.62f, 0.12f}, coat, plain);
  SceneObject& arm = Limb(w, "ArmR", f, {0.31f, 1.43f, 0}, {0.11f, 0.62f, 0.12f}, coat, plain);
  // The arm ends 0.62 below the shoulder and the lantern's top is at 0.635, so it hangs just under
  // the hand.
  Part(w, "Lantern", arm.GetTransform(), Lantern(), {0, -0.72f, 0.06f},
       Glow({1.0f, 0.65f, 0.3f}, Vec4(1.0f, 0.8f, 0.45f, 1)));
  return farmer;
}

}  // namespace content::meshes
