#include "content/meshes/BystanderModel.h"

#include "content/meshes/MeshKit.h"
#include "content/meshes/ModelParts.h"

namespace content::meshes {
using namespace engine;

namespace {

const Vec4 kSkirt(0.14f, 0.12f, 0.2f, 1), kApron(0.86f, 0.84f, 0.76f, 1), kCardigan(0.16f, 0.3f, 0.2f, 1),
    kSkin(0.74f, 0.56f, 0.43f, 1), kScarf(0.78f, 0.12f, 0.1f, 1), kScarfBand(0.75f, 0.55f, 0.12f, 1),
    kShoe(0.08f, 0.06f, 0.05f, 1);

// An arm hanging from the shoulder: the cardigan's sleeve and the hand below it.
void Arm(World& w, const char* name, Transform& body, float side) {
  MeshKit kit;
  kit.Add(MeshBuilder::Capsule(0.06f, 0.5f, 8, kCardigan), {0, -0.25f, 0})
      .Add(MeshBuilder::Sphere(0.055f, 5, 8, kSkin), {0, -0.55f, 0.01f});
  ModelPart(w, name, body, {0.25f * side, 0.5f, 0}, kit.Merge());
}

}  // namespace

SceneObject& BuildBystander(World& w) {
  SceneObject& root = w.CreateObject("Bystander");
  Transform& r = root.GetTransform();
  // The skirt to the ankles and the shoes peeping out: they stay put when she bends.
  MeshKit legs;
  legs.Add(MeshBuilder::Cone(0.32f, 0.95f, 12, kSkirt), {0, 0.475f, 0}, {0, 0, 0}, {1, 1, 0.85f})
      .Add(MeshBuilder::Cylinder(0.2f, 0.5f, 12, kSkirt), {0, 0.7f, 0}, {0, 0, 0}, {1, 1, 0.85f})
      .Add(MeshBuilder::Box({0.1f, 0.07f, 0.2f}, kShoe), {-0.1f, 0.035f, 0.06f})
      .Add(MeshBuilder::Box({0.1f, 0.07f, 0.2f}, kShoe), {0.1f, 0.035f, 0.06f});
  ModelPart(w, "Skirt", r, {0, 0.02f, 0}, legs.Merge());
  // The cone is widest at its base: the apron hangs in front of it, narrowing to the waist.
  MeshKit apron;
  apron.Add(MeshBuilder::Box({0.34f, 0.62f, 0.03f}, kApron), {0, 0.42f, 0.25f}, {-8, 0, 0});
  ModelPart(w, "Apron", r, Vec3(0), apron.Merge());

  MeshKit torso;
  torso.Add(MeshBuilder::Capsule(0.2f, 0.62f, 12, kCardigan), {0, 0.28f, 0}, {0, 0, 0}, {1, 1, 0.8f})
      .Add(MeshBuilder::Box({0.3f, 0.26f, 0.03f}, kApron), {0, 0.12f, 0.16f})  // the bib of the apron
      .Add(MeshBuilder::Cylinder(0.05f, 0.1f, 8, kSkin), {0, 0.6f, 0});
  SceneObject& body = ModelPart(w, "Body", r, {0, kBystanderHipHeight, 0}, torso.Merge());
  MeshKit face;
  face.Add(MeshBuilder::Sphere(0.12f, 6, 10, kSkin), {0, 0.1f, 0.02f})
      // The scarf over the crown and the back of the head, tied under the chin, and its knot.
      .Add(MeshBuilder::Sphere(0.142f, 6, 10, kScarf), {0, 0.13f, -0.025f}, {0, 0, 0}, {1, 1, 1.05f})
      .Add(MeshBuilder::Box({0.27f, 0.035f, 0.2f}, kScarfBand), {0, 0.16f, 0.0f}, {-20, 0, 0})
      .Add(MeshBuilder::Cone(0.09f, 0.16f, 6, kScarf), {0, -0.08f, -0.13f}, {160, 0, 0})
      .Add(MeshBuilder::Box({0.1f, 0.02f, 0.02f}, Vec4(0.3f, 0.12f, 0.1f, 1)), {0, 0.04f, 0.135f})  // mouth
      .Add(MeshBuilder::Box({0.03f, 0.025f, 0.02f}, kShoe), {-0.045f, 0.12f, 0.13f})                  // eyes
      .Add(MeshBuilder::Box({0.03f, 0.025f, 0.02f}, kShoe), {0.045f, 0.12f, 0.13f});
  ModelPart(w, "Head", body.GetTransform(), {0, 0.62f, 0}, face.Merge());
  Arm(w, "ArmL", body.GetTransform(), -1.0f);
  Arm(w, "ArmR", body.GetTransform(), 1.0f);
  return root;
}

}  // namespace content::meshes
