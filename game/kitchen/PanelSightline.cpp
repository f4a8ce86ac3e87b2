/*
 * Counts down to the next look on each frame, lets Look set inSight_, and moves the group's alpha
 * towards 1 or 0. Look tries up to three points through ClearLine, which casts the ray and asks
 * Ignored about each collider it met. Look has to set view_ before the first ray, because Ignored
 * reads it. Rays are cast only when the interval has run out, while the fade runs every frame.
 */
#include "game/kitchen/PanelSightline.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {
constexpr float kMargin = 0.05f;  // metres short of the panel the rays stop
}  // namespace

void PanelSightline::OnStart() {
  engine::PanelGroup* group = Object().GetComponent<engine::PanelGroup>();
  if (!group) group = &Object().AddComponent<engine::PanelGroup>();
  group_ = engine::Ref<engine::PanelGroup>(group);
  canvas_ = engine::Ref<engine::Canvas>(Object().GetComponent<engine::Canvas>());
  if (PlayerController* player = PlayerController::Instance()) player_ = engine::Ref<engine::SceneObject>(&player->Object());
  hits_.reserve(16);  // room for what a ray meets, so that the list does not grow look by look
}

void PanelSightline::OnUpdate() {
  engine::PanelGroup* group = group_.Get();
  if (!group) return;
  untilLook_ -= engine::Time::DeltaTime();
  if (!looked_ || untilLook_ <= 0) {
    // Set afresh rather than added to, so a long frame brings one look and not several to catch
    // up.
    untilLook_ = checkInterval;
    inSight_ = Look();
    if (!looked_) group->alpha = inSight_ ? 1.0f : 0.0f;  // the first look shows the truth at once
    looked_ = true;
  }
  // With fadeSeconds 0.25 and a frame of 0.05 s the step is 0.2, so a full fade takes five frames.
  // A duration of zero or less gives a step of 1, which switches at once and avoids the division.
  const float step = fadeSeconds > 0 ? engine::Time::DeltaTime() / fadeSeconds : 1.0f;
  group->alpha = engine::math::Clamp01(group->alpha + (inSight_ ? step : -step));
}

bool PanelSightline::Look() {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return true;  // nothing looks: nothing to hide from
  view_ = &camera->Object();
  const engine::Vec3 eye = camera->GetTransform().Position();
  const engine::Canvas* canvas = canvas_.Get();
  if (!canvas) return ClearLine(eye, GetTransform().Position());
  const engine::Vec2 size = canvas->Size();
  for (const engine::Vec2 at : {size * 0.5f, engine::Vec2{0, size.y * 0.5f}, engine::Vec2{size.x, size.y * 0.5f}})
    if (ClearLine(eye, canvas->WorldPoint(at))) return true;
  return false;
}

bool PanelSightline::ClearLine(const engine::Vec3& eye, const engine::Vec3& target) {
  const engine::Vec3 d = target - eye;
  // Stopping short keeps a surface the panel lies flush against from counting as a wall. A target
  // 2 m away gets a ray of 1.95 m.
  const float length = glm::length(d) - kMargin;
  if (length <= 0) return true;
  engine::PhysicsWorld::Of(GetWorld())
      .RaycastAll(eye, d, length, engine::PhysicsWorld::DefaultRaycastLayers(), engine::QueryTriggers::Ignore, hits_);
  // The whole list is needed, not just one hit: a loose bowl may lie on the line in front of a
  // wall, and the wall must still block.
  for (const engine::RaycastHit& hit : hits_)
    if (hit.collider && !Ignored(*hit.collider)) return false;
  return true;
}

bool PanelSightline::Ignored(const engine::Collider& collider) const {
  if (const engine::RigidBody* body = collider.AttachedRigidBody(); body && !body->IsKinematic()) return true;
  const engine::Transform& t = collider.GetTransform();
  if (const engine::Transform* station = GetTransform().Parent(); station && t.IsChildOf(*station)) return true;
  if (const engine::SceneObject* player = player_.Get(); player && t.IsChildOf(player->GetTransform())) return true;
  return view_ && t.IsChildOf(view_->GetTransform());
}

}  // namespace game
