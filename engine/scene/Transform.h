#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain on request.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Recycler.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }

  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
  }
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
  }
  // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  Vec3 LossyScale() const;
  // Grows whenever the world placement may have changed: this transform's own values, its
  // parent or any ancestor's. Equal to an earlier reading means nothing moved since, so a
  // system that mirrors placements (physics) can skip what stood still without reading them.
  uint64_t PlacementStamp() const;
  // The newest stamp of any transform anywhere: unchanged since an earlier reading means no
  // transform at all moved, turned, scaled or changed parent since.
  static uint64_t NewestStamp();

  Vec3 Forward() const { return Rotation() * math::kForward; }
  Vec3 Right() const { return Rotation() * math::kRight; }
  Vec3 Up() const { return Rotation() * math::kUp; }
  void SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward, math::kUp)); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = math::kUp);
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  Transform* Parent() const { return parent_; }
  // Re-parents this transform (nullptr for the root). With keepWorld the object stays where
  // it is in the world; without, its local values are kept and it moves with the new parent.
  // A parent inside this transform's own subtree is refused.
  bool SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const;
  const RecycledVector<Transform*>& Children() const { return children_; }
  // Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

 private:
  friend class World;
  // Every change takes the next value of one counter shared by all transforms, so the largest
  // stamp along a parent chain rises with any change on it, re-parenting included.
  void Touch();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;
  RecycledVector<Transform*> children_;  // in recycled storage, as objects with parts come and go
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
};

}  // namespace engine
