#include "content/meshes/ModelCatalog.h"

#include "content/meshes/ItemMeshes.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {
using namespace engine;

// A model that is one mesh, lifted so that it stands on the ground.
template <MeshPtr (*Make)(), float kLift = 0.0f>
SceneObject& OneMesh(World& world) {
  SceneObject& o = world.CreateObject("Model");
  SceneObject& look = world.CreateObject("Mesh", &o.GetTransform());
  look.GetTransform().SetLocalPosition({0, kLift, 0});
  look.AddComponent<MeshRenderer>(Make(), Material::Make(Vec4(1)));
  return o;
}

SceneObject& Egg(World& world) {
  SceneObject& o = OneMesh<meshes::Egg, 0.06f>(world);
  o.GetTransform().SetLocalScale({1.0f, 1.3f, 1.0f});
  return o;
}

// One line a model; the gallery lays them out in this order.
const ModelEntry kModels[] = {
    {"Flour sack", OneMesh<meshes::FlourSack, 0.21f>},
    {"Egg", Egg},
    {"Log", OneMesh<meshes::Log, 0.3f>},
    {"Banknotes", OneMesh<meshes::Banknotes, 0.025f>},
};

}  // namespace

std::span<const ModelEntry> AllModels() { return kModels; }

}  // namespace content
