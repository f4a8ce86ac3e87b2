/*
 * Keeps local position, rotation and scale and derives world values by recursing up the parent
 * chain; world setters convert back into the parent's space first. World values are not cached, so
 * a moved parent shows in its descendants' next reading. Placement changes take a new number from
 * one global counter through Touch, which lets other code detect movement by comparing stamps.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::atomic<uint64_t> gLastPlacementStamp{0};
}  // namespace

// Adding 1 makes stamps start at 1, so 0 means never touched. Relaxed order is enough for
// distinct, rising numbers, but it does not publish the transform's other fields to another
// thread.
void Transform::Touch() { stamp_ = gLastPlacementStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

uint64_t Transform::NewestStamp() { return gLastPlacementStamp.load(std::memory_order_relaxed); }

uint64_t Transform::PlacementStamp() const {
  uint64_t newest = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
  return newest;
}

Vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

Quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
  const Quat w = glm::normalize(world);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * w) : w;
  Touch();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 d = worldTarget - Position();
  // A target at the same spot gives no direction, so the rotation stays as it is.
  if (glm::length(d) > math::kEpsilon) SetRotation(math::LookRotation(d, up));
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = math::FromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * r);
    Touch();
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = math::AngleAxis(degrees, axis);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  const Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: ancestors first, then translation, rotation and scale. An axis
// scaled to nearly 0 has no inverse and yields 0.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return true;
  // Refusing descendants keeps the chain free of cycles, in which the recursive world getters
  // would never end.
  if (parent == this || (parent && parent->IsChildOf(*this))) return false;
  // World values must be read before parent_ changes, as they are computed through it.
  const Vec3 pos = Position();
  const Quat rot = Rotation();
  const Vec3 scale = LossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Touch();
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1);
    // A world scale of 2 under a parent scale of 4 becomes 0.5; under a parent scale of nearly 0
    // the world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  owner_->OnParentChanged();
  return true;
}

Transform* Transform::Child(int index) const {
  return (index >= 0 && index < ChildCount()) ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->Name() == head) {
      if (slash == std::string_view::npos) return c;
      // A failed descent goes on to the next sibling of the same name, so Arm/Hand is found under
      // a second Arm if the first has no Hand.
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after the removal: in A, B, C, moving A to 2 gives B, C, A, and
  // larger values also mean last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace engine
