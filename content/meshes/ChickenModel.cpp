/*
 * Assembles a hen from a few merged meshes on a small tree of objects. The head and wings hang
 * from the body and the legs from the root, so moving the body carries the head and wings along
 * while the feet stay where they are. Each mesh is modelled round its own joint, so turning the
 * object swings the part from there.
 */
#include "content/meshes/ChickenModel.h"

#include "content/meshes/MeshKit.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kComb(0.85f, 0.1f, 0.08f, 1), kBeak(0.95f, 0.7f, 0.15f, 1), kLeg(0.9f, 0.6f, 0.15f, 1);
const Vec4 kEye(0.05f, 0.05f, 0.05f, 1);

// The material is plain white because the colours are already in the meshes.
SceneObject& Part(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Make(Vec4(1)));
  return o;
}
}  // namespace

SceneObject& BuildChicken(World& w, Transform* parent, int colouring) {
  const Vec4 feathers[] = {{0.93f, 0.9f, 0.84f, 1}, {0.62f, 0.36f, 0.18f, 1}, {0.2f, 0.18f, 0.16f, 1}};
  // Wraps whatever number comes in to 0..2, negatives included: -1 % 3 is -1, plus 3 is 2, so -1
  // picks the third colouring.
  const Vec4 plumage = feathers[((colouring % 3) + 3) % 3];
  // A shade darker than the body, so the wings stand out against it.
  const Vec4 wing(Vec3(plumage) * 0.85f, 1);
  SceneObject& hen = w.CreateObject("Chicken", parent);
  Transform* root = &hen.GetTransform();

  MeshKit body;
  body.Add(MeshBuilder::Sphere(0.14f, 6, 10, plumage), {0, 0, 0}, {0, 0, 0}, {0.85f, 0.8f, 1.15f})
      .Add(MeshBuilder::Cone(0.08f, 0.16f, 6, plumage), {0, 0.1f, -0.15f}, {-40, 0, 0});
  // The centre is at 0.25 and the flattened sphere reaches 0.112 down, to 0.138, so the leg tops
  // at 0.16 are hidden inside it.
  SceneObject& b = Part(w, "Body", root, {0, kHipHeight + 0.09f, 0}, body.Merge());

  MeshKit head;
  head.Add(MeshBuilder::Sphere(0.065f, 5, 8, plumage), {0, 0, 0})
      .Add(MeshBuilder::Cone(0.022f, 0.06f, 6, kBeak), {0, -0.01f, 0.075f}, {90, 0, 0})
      .Add(MeshBuilder::Box({0.018f, 0.06f, 0.08f}, kComb), {0, 0.065f, 0.0f})
      .Add(MeshBuilder::Sphere(0.018f, 4, 6, kComb), {0, -0.05f, 0.05f}, {0, 0, 0}, {0.7f, 1.4f, 0.7f})
      .Add(MeshBuilder::Sphere(0.012f, 3, 5, kEye), {0.05f, 0.015f, 0.035f})
      .Add(MeshBuilder::Sphere(0.012f, 3, 5, kEye), {-0.05f, 0.015f, 0.035f});
  Part(w, "Head", &b.GetTransform(), {0, 0.14f, 0.13f}, head.Merge());

  MeshKit wingMesh;
  wingMesh.Add(MeshBuilder::Sphere(0.1f, 5, 8, wing), {0, -0.04f, -0.02f}, {0, 0, 0}, {0.25f, 0.6f, 1.1f});
  const MeshPtr wingShape = wingMesh.Merge();
  Part(w, "WingL", &b.GetTransform(), {-0.11f, 0.04f, 0}, wingShape);
  Part(w, "WingR", &b.GetTransform(), {0.11f, 0.04f, 0}, wingShape);

  MeshKit leg;
  // The shank runs from the joint down by the hip height. The foot's centre is half its 0.012
  // thickness higher than that, which puts the sole at y = 0.
  leg.Add(MeshBuilder::Cylinder(0.012f, kHipHeight, 5, kLeg), {0, -kHipHeight * 0.5f, 0})
      .Add(MeshBuilder::Box({0.05f, 0.012f, 0.07f}, kLeg), {0, -kHipHeight + 0.006f, 0.02f});
  const MeshPtr legShape = leg.Merge();
  Part(w, "LegL", root, {-0.05f, kHipHeight, 0}, legShape);
  Part(w, "LegR", root, {0.05f, kHipHeight, 0}, legShape);
  return hen;
}

}  // namespace content::meshes
