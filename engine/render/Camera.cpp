#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/render/CameraShake.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Every camera of every world in the order they were made, which is the order a world keeps its
// components in: the choice below is the one a walk of the world's components would make.
std::vector<Camera*>& AllCameras() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() { std::erase(AllCameras(), this); }

Camera* Camera::Main(const World& world) {
  Camera* best = nullptr;
  Camera* any = nullptr;
  for (Camera* c : AllCameras()) {
    // As World::FindObjectsOfType sees them: in this world, not being destroyed, on an active object.
    if (&c->GetWorld() != &world || c->IsDestroyPending() || !c->Object().ActiveInHierarchy() || !c->Enabled())
      continue;
    if (!any) any = c;
    if (c->isMain && (!best || c->depth >= best->depth)) best = c;
  }
  return best ? best : any;
}

float Camera::Aspect() const {
  const int w = Screen::Width(), h = Screen::Height();
  return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 16.0f / 9.0f;
}

Mat4 Camera::ViewToWorld() const {
  const Transform& t = GetTransform();
  Mat4 m = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  if (const auto* shake = Object().GetComponent<CameraShake>()) m = m * shake->Offset();
  return m;
}

Mat4 Camera::ViewMatrix() const { return glm::inverse(ViewToWorld()); }

Mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * math::kDegToRad;
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n * 1.01f);
  return glm::perspectiveLH_NO(fov, aspect, n, f);
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  // Picking follows the camera the player steers, not the shaken view.
  const Transform& t = GetTransform();
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDegToRad);
  const Vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
  const Vec3 dir = glm::normalize(t.Rotation() * local);
  // Starts on the near plane, where the drawn picture starts.
  return {t.Position() + dir * (std::max(nearClip, 1e-4f) * glm::length(local)), dir};
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
  const float w = static_cast<float>(std::max(1, Screen::Width())), h = static_cast<float>(std::max(1, Screen::Height()));
  return ViewportPointToRay({pixels.x / w, 1.0f - pixels.y / h});
}

std::optional<Vec3> Camera::WorldToScreenPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  if (local.z <= 1e-5f) return std::nullopt;
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDegToRad);
  const float vx = local.x / (local.z * tanHalf * Aspect()) * 0.5f + 0.5f;
  const float vy = local.y / (local.z * tanHalf) * 0.5f + 0.5f;
  return Vec3(vx * static_cast<float>(Screen::Width()), (1.0f - vy) * static_cast<float>(Screen::Height()), local.z);
}

}  // namespace engine
