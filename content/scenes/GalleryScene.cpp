#include "content/scenes/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/meshes/ModelCatalog.h"
#include "content/scenes/GalleryPieces.h"
#include "content/scenes/NightLook.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace content {
namespace {
using namespace engine;

constexpr float kGap = 0.5f;  // between neighbouring models' widest extents
// Small things still get this much of the row, so that their names fit under them at 10 m.
constexpr float kLeastSlot = 1.5f;
constexpr float kEyeHeight = 1.62f, kFieldOfView = 65.0f;  // the player's
constexpr float kStopDistances[] = {3.0f, 10.0f};

struct Built {
  SceneObject* model;
  float width;   // across the row (x), widest over a whole turn
  float height;
};

Built BuildModel(World& world, const ModelEntry& entry) {
  SceneObject& model = entry.build(world);
  std::vector<MeshRenderer*> renderers;
  model.GetComponentsInChildren<MeshRenderer>(renderers);
  Vec3 lo(0), hi(0);
  for (size_t i = 0; i < renderers.size(); ++i) {
    Vec3 a, b;
    renderers[i]->WorldBounds(a, b);
    lo = i == 0 ? a : glm::min(lo, a);
    hi = i == 0 ? b : glm::max(hi, b);
  }
  // It turns: whatever faces the camera, it stays within the circle round its vertical axis.
  const Vec2 far = glm::max(glm::abs(Vec2(lo.x, lo.z)), glm::abs(Vec2(hi.x, hi.z)));
  return {&model, 2.0f * glm::length(far), hi.y};
}

void BuildGround(World& world) {
  SceneObject& ground = world.CreateObject("Ground");
  ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({160, 160}, 16, Vec4(0.2f, 0.24f, 0.14f, 1)),
                                    Material::Make(Vec4(1)));
}

struct Slot {
  SceneObject* stand;
  float x, width, radius, height;  // width: its share of the row; radius: of its turning circle
};

// Small things and big things get stops of their own: each is seen from the stop's distance.
bool SameSize(const Slot& a, const Slot& b) {
  constexpr float kSmall = 0.6f;
  return (a.radius < kSmall && b.radius < kSmall) || std::max(a.radius, b.radius) < 2.5f * std::min(a.radius, b.radius);
}

// Neighbouring stands of a size in groups that fit the view from `distance` in front of the
// largest of them (the widest screen the game allows is 16:9), one stop a group.
void AddStops(std::vector<GalleryStop>& stops, const std::vector<Slot>& row, float distance) {
  const float halfWidth = std::tan(kFieldOfView * 0.5f * math::kDegToRad) * 16.0f / 9.0f;
  for (size_t first = 0; first < row.size();) {
    size_t end = first + 1;
    float reach = row[first].radius, height = row[first].height;
    const auto fits = [&](size_t last, float r) {
      const float across = row[last].x + row[last].width * 0.5f - (row[first].x - row[first].width * 0.5f);
      return across <= 0.85f * 2.0f * halfWidth * (distance + r);
    };
    while (end < row.size() && SameSize(row[first], row[end]) && fits(end, std::max(reach, row[end].radius))) {
      reach = std::max(reach, row[end].radius);
      height = std::max(height, row[end].height);
      ++end;
    }
    GalleryStop stop;
    stop.distance = distance;
    const float x = (row[first].x + row[end - 1].x) * 0.5f, look = std::min(height * 0.5f, kEyeHeight);
    stop.eye = {x, kEyeHeight, -(reach + distance)};
    stop.lookAt = {x, look, 0};
    for (size_t i = first; i < end; ++i) stop.stands.emplace_back(row[i].stand);
    stops.push_back(std::move(stop));
    first = end;
  }
}

void LogStops(const std::vector<GalleryStop>& stops) {
  for (size_t i = 0; i < stops.size(); ++i) {
    std::string names;
    for (const Ref<SceneObject>& s : stops[i].stands)
      names += (names.empty() ? "" : ", ") + s->Name().substr(std::string(kGalleryStandPrefix).size());
    Log::Info(Str("gallery stop ", i, " (", stops[i].distance, " m, --frames ", GalleryCamera::FrameAt(static_cast<int>(i)),
                  "): ", names));
  }
}

}  // namespace

void BuildGalleryScene(World& world) {
  SetTheNight();
  BuildMoonlight(world);
  BuildGround(world);

  std::vector<Built> models;
  std::vector<float> slots;  // each model's share of the row
  float rowWidth = 0;
  for (const ModelEntry& entry : AllModels()) {
    models.push_back(BuildModel(world, entry));
    slots.push_back(std::max(models.back().width + kGap, kLeastSlot));
    rowWidth += slots.back();
  }

  // Left to right in catalog order along x, centred on x = 0 at z = 0.
  std::vector<Slot> row;
  float x = -rowWidth * 0.5f;
  for (size_t i = 0; i < models.size(); ++i) {
    const Built& m = models[i];
    const ModelEntry& entry = AllModels()[i];
    SceneObject& stand = world.CreateObject(std::string(kGalleryStandPrefix) + entry.name);
    stand.GetTransform().SetPosition({x + slots[i] * 0.5f, 0, 0});
    m.model->GetTransform().SetParent(&stand.GetTransform(), false);
    stand.AddComponent<Turntable>();
    GalleryLabel& label = stand.AddComponent<GalleryLabel>();
    label.text = entry.name;
    label.slotWidth = slots[i];
    label.lane = static_cast<int>(i);
    row.push_back({&stand, stand.GetTransform().Position().x, slots[i], m.width * 0.5f, m.height});
    x += slots[i];
  }

  SceneObject& eye = world.CreateObject("GalleryCamera");
  eye.AddComponent<Camera>().fieldOfView = kFieldOfView;
  GalleryCamera& tour = eye.AddComponent<GalleryCamera>();
  for (float distance : kStopDistances) AddStops(tour.stops, row, distance);
  LogStops(tour.stops);
  AddFlashlight(eye);
}

void RegisterGalleryScene() { Scenes::Register(kGallerySceneNumber, kGallerySceneName, BuildGalleryScene); }

}  // namespace content
