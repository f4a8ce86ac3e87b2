#include "content/bot/BotStep.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavigationWorld.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;

namespace {
game::PlayerController* Player() { return game::PlayerController::Instance(); }
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }
// A drag of one pixel on the pad turns the view by 10 × sensitivity / R degrees.
float PixelsPerDegree(const game::JoystickRight& pad) {
  return static_cast<float>(std::max(pad.stickMovement, 1)) / (10.0f * pad.sensitivity);
}
}  // namespace

Vec3 BotBody::Feet() const { return Player() ? Player()->GetTransform().Position() : Vec3(0); }

Vec3 BotBody::Eye() const {
  game::PlayerController* p = Player();
  if (!p) return Vec3(0);
  return p->cameraTransform ? p->cameraTransform->GetTransform().Position() : Feet() + Vec3(0, 1.6f, 0);
}

void BotBody::StandStill() { hands_.Move(Vec2(0)); }

bool BotBody::WalkTo(const Vec3& goal, float reach, int patience) {
  game::PlayerController* p = Player();
  if (!p) return false;
  const float distance = glm::length(Flat(goal) - Flat(Feet()));
  if (distance <= reach) {
    StandStill();
    path_.clear();
    framesWithoutProgress_ = 0;
    detourFrames_ = 0;
    return true;
  }
  if (glm::length(Flat(Feet()) - Flat(standingAt_)) > kProgress) {
    standingAt_ = Feet();
    framesWithoutProgress_ = 0;
  } else {
    ++framesWithoutProgress_;
  }
  // Held up (the truck standing on the way, a hen, a corner the path cuts): a few steps aside,
  // a side at a time, then the path again from there.
  if (framesWithoutProgress_ > patience) {
    const Vec2 ahead = glm::normalize(Flat(goal) - Flat(Feet()) + Vec2(1e-4f, 0));
    const Vec2 side = Vec2(ahead.y, -ahead.x) * (detourLeft_ ? -1.0f : 1.0f);
    detourLeft_ = !detourLeft_;
    detour_ = Feet() + Vec3(side.x - ahead.x, 0, side.y - ahead.y) * kDetourMetres;
    detourFrames_ = kDetourFrames;
    framesWithoutProgress_ = 0;
    path_.clear();
  }
  if (detourFrames_ > 0) {
    --detourFrames_;
    Steer(detour_, kDetourMetres);
    return false;
  }
  if (path_.empty() || corner_ >= path_.size() || glm::length(goal - plannedGoal_) > 0.5f) {
    NavigationWorld& nav = NavigationWorld::Of(world_);
    const auto to = nav.SamplePosition(goal, 3.0f);
    path_ = nav.CalculatePath(Feet(), to ? *to : goal);
    if (path_.empty()) path_ = {goal};  // no mesh there: head straight for it
    corner_ = 0;
    plannedGoal_ = goal;
  }
  while (corner_ + 1 < path_.size() && glm::length(Flat(path_[corner_]) - Flat(Feet())) < 0.4f) ++corner_;
  Steer(corner_ + 1 == path_.size() ? goal : path_[corner_], distance);
  return false;
}

void BotBody::Steer(const Vec3& next, float distanceLeft) {
  game::PlayerController* p = Player();
  const Vec2 to = Flat(next) - Flat(Feet());
  // Yaw 0 faces +z and grows turning right (towards +x).
  const float wanted = std::atan2(to.x, to.y) * math::kRadToDeg;
  const float error = math::DeltaAngle(p->GetTransform().EulerAngles().y, wanted);
  const float turn = std::clamp(error, -12.0f, 12.0f);
  game::JoystickRight* pad = p->joystickRight.Get();
  if (pad && std::abs(error) > 0.5f) hands_.Drag(Vec2(turn * PixelsPerDegree(*pad), 0));
  // Walk while roughly facing the corner; slow down near the goal so it is not overshot.
  const float push = std::abs(error) < 35.0f ? std::clamp(distanceLeft / 1.5f, 0.35f, 1.0f) : 0.0f;
  hands_.Move(Vec2(0, push));
}

bool BotBody::LookAt(const Vec3& point, float toleranceDegrees) {
  game::PlayerController* p = Player();
  if (!p || !p->joystickRight) return false;
  game::JoystickRight& pad = *p->joystickRight;
  const Vec3 d = point - Eye();
  const float wantedYaw = std::atan2(d.x, d.z) * math::kRadToDeg;
  // Positive pitch looks down.
  const float wantedPitch = std::clamp(-std::atan2(d.y, glm::length(Flat(d))) * math::kRadToDeg,
                                       -pad.rotationYMaxAngle, pad.rotationYMaxAngle);
  const float yawError = math::DeltaAngle(p->GetTransform().EulerAngles().y, wantedYaw);
  const float pitchError = wantedPitch - pad.rotY;
  if (std::abs(yawError) <= toleranceDegrees && std::abs(pitchError) <= toleranceDegrees) return true;
  hands_.Drag(Vec2(std::clamp(yawError, -10.0f, 10.0f), std::clamp(pitchError, -10.0f, 10.0f)) * PixelsPerDegree(pad));
  return false;
}

}  // namespace content
