#include "game/delivery/CarBodyGuard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/delivery/PathCarController.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

// A car that moved further than this in one frame jumped (its route starting over): nobody
// is carried along a jump.
constexpr float kLongestCarry = 1.0f;

Vec3 Feet(const engine::CharacterMover& mover) {
  const engine::Transform& t = mover.GetTransform();
  return t.TransformPoint(mover.Centre()) - Vec3(0, mover.Height() * 0.5f, 0);
}

Vec3 ToLocal(const Vec3& world, const Vec3& position, const Quat& rotation) {
  return glm::inverse(rotation) * (world - position);
}

}  // namespace

// From the first frame on, before the car's own start has made its first move.
void CarBodyGuard::OnCreate() { Remember(); }

void CarBodyGuard::Remember() {
  lastPosition_ = GetTransform().Position();
  lastRotation_ = GetTransform().Rotation();
}

void CarBodyGuard::OnLateUpdate() {
  engine::Transform& t = GetTransform();
  const Vec3 lastPosition = lastPosition_, position = t.Position();
  const Quat lastRotation = lastRotation_, rotation = t.Rotation();
  Remember();
  if (position == lastPosition && rotation == lastRotation) return;  // at rest: nothing swings into anyone
  riding_.assign(people.size(), 0);
  bool anyoneInside = false;
  for (size_t i = 0; i < people.size(); ++i) {
    engine::CharacterMover* person = people[i].Get();
    if (!person || !person->IsActiveAndEnabled()) continue;
    riding_[i] = Carry(*person, lastPosition, lastRotation) ? 1 : 0;
    if (!riding_[i] && WayOut(*person, ToLocal(Feet(*person), position, rotation)) != Vec3(0)) anyoneInside = true;
  }
  if (!anyoneInside) return;
  // Step back to where it stood, so that each is eased out from where they are clear of it (a
  // sweep that starts inside something passes through it), then move on only if all are clear.
  t.SetPositionAndRotation(lastPosition, lastRotation);
  bool pinned = false;
  for (size_t i = 0; i < people.size(); ++i) {
    engine::CharacterMover* person = people[i].Get();
    if (!person || !person->IsActiveAndEnabled() || riding_[i]) continue;
    const Vec3 out = WayOut(*person, ToLocal(Feet(*person), position, rotation));
    if (out == Vec3(0)) continue;
    Vec3 push = rotation * out;
    push.y = 0;
    // Only into room that is free: a mover's sweep that starts touching a wall can creep into it.
    if (!RoomFor(*person, Feet(*person) + push)) {
      pinned = true;
      continue;
    }
    person->Move(push);
    ++easeFrames_;
    if (glm::length(WayOut(*person, ToLocal(Feet(*person), position, rotation))) > kPinnedDepth) pinned = true;
  }
  if (pinned) {
    ++heldFrames_;
    if (car) car->currentSpeed = 0;
    Remember();
    return;
  }
  t.SetPositionAndRotation(position, rotation);
  Remember();
}

bool CarBodyGuard::Carry(engine::CharacterMover& mover, const Vec3& lastPosition, const Quat& lastRotation) {
  const engine::Transform& t = GetTransform();
  const Vec3 feet = Feet(mover);
  const Vec3 wasOnCar = ToLocal(feet, lastPosition, lastRotation);
  if (!OnDeck(wasOnCar)) return false;
  const Vec3 carried = t.Position() + t.Rotation() * wasOnCar - feet;
  if (glm::length(carried) > kLongestCarry) return false;
  mover.Move(carried);  // a sweep: a wall or a branch stops the rider, the ground holds them
  ++rideFrames_;
  return true;
}

bool CarBodyGuard::RoomFor(const engine::CharacterMover& mover, const Vec3& feet) const {
  // Three balls up the capsule, the lowest lifted by a step so that the ground is not counted.
  const float radius = std::max(0.05f, mover.Radius() - 2 * mover.skinWidth);
  const float low = mover.Radius() + mover.stepOffset, high = std::max(low, mover.Height() - mover.Radius());
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetWorld());
  for (const float up : {low, (low + high) * 0.5f, high}) {
    physics.OverlapSphere(feet + Vec3(0, up, 0), radius, engine::LayerMask::All(), engine::QueryTriggers::Ignore,
                          overlaps_);
    for (const engine::Collider* c : overlaps_)
      if (c != &mover && !c->GetTransform().IsChildOf(GetTransform())) return false;
  }
  return true;
}

bool CarBodyGuard::OnDeck(const Vec3& feet) const {
  const Vec3 half = deck.size * 0.5f;
  const float floor = deck.centre.y + half.y;
  return std::abs(feet.x - deck.centre.x) <= half.x && std::abs(feet.z - deck.centre.z) <= half.z &&
         feet.y >= floor - kStandingBelow && feet.y <= floor + kStandingAbove;
}

Vec3 CarBodyGuard::WayOut(const engine::CharacterMover& mover, const Vec3& localFeet) const {
  // Box by box, each time out of the first one still overlapped by the shortest way along the
  // floor; the parts of a car stand side by side, so a few rounds settle it.
  Vec3 at = localFeet;
  for (int round = 0; round < 3; ++round) {
    const Box* inside = nullptr;
    for (const Box& box : solids) {
      const Vec3 half = box.size * 0.5f;
      const bool level = at.y < box.centre.y + half.y && at.y + mover.Height() > box.centre.y - half.y;
      if (level && std::abs(at.x - box.centre.x) < half.x + mover.Radius() &&
          std::abs(at.z - box.centre.z) < half.z + mover.Radius()) {
        inside = &box;
        break;
      }
    }
    if (!inside) break;
    const Vec3 reach = inside->size * 0.5f + Vec3(mover.Radius() + mover.skinWidth);
    const float dx = at.x - inside->centre.x, dz = at.z - inside->centre.z;
    const float exits[] = {reach.x - dx, reach.x + dx, reach.z - dz, reach.z + dz};
    const int shortest = static_cast<int>(std::min_element(std::begin(exits), std::end(exits)) - std::begin(exits));
    const float sign = shortest % 2 == 0 ? 1.0f : -1.0f;
    (shortest < 2 ? at.x : at.z) += sign * exits[shortest];
  }
  return Vec3(at.x - localFeet.x, 0, at.z - localFeet.z);
}

void CarBodyGuard::Report(engine::ReportFields& fields) const {
  fields.Set("rideFrames", rideFrames_);
  fields.Set("easeFrames", easeFrames_);
  fields.Set("heldFrames", heldFrames_);
}

}  // namespace game
