#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"

namespace engine {

TerrainCollider::~TerrainCollider() {
  LeavePhysics();
  Unsubscribe();
}

void TerrainCollider::OnDisable() {
  Collider::OnDisable();
  Unsubscribe();
}

void TerrainCollider::Unsubscribe() {
  if (data_ && subscription_) data_->heightsChanged.Remove(subscription_);
  subscription_ = 0;
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vec3& /*worldScale*/) {
  Unsubscribe();
  data_.reset();
  const Terrain* terrain = Object().GetComponent<Terrain>();
  if (!terrain) {
    WarnBadShape("a terrain collider needs a Terrain on the same object");
    return nullptr;
  }
  data_ = terrain->SharedData();
  const int res = data_->Resolution();
  if (res < 2 || data_->Heights().size() != static_cast<size_t>(res) * static_cast<size_t>(res)) {
    WarnBadShape("terrain heights do not match its resolution");
    data_.reset();
    return nullptr;
  }
  // Heights stay normalised 0..1 (the terrain clamps every write), the range built here.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, data_->Heights().data(), 0.0f, 1.0f, 1, false);
  const Vec2 spacing = data_->SampleSpacing();
  shape->setLocalScaling(btVector3(spacing.x, data_->Size().y, spacing.y));
  subscription_ = data_->heightsChanged.Add(*this, [this](const TerrainBlock& b) { OnHeightsChanged(b); });
  return shape;
}

void TerrainCollider::FillShapeParams(ShapeParams& params) const {
  const Terrain* terrain = Object().GetComponent<Terrain>();
  const TerrainData* data = terrain ? &terrain->Data() : nullptr;
  const float* heights = data ? data->Heights().data() : nullptr;
  if (data != seenData_ || heights != seenHeights_) {
    seenData_ = data;
    seenHeights_ = heights;
    ++dataSerial_;
  }
  params[kOwnParams] = static_cast<float>(dataSerial_);
  if (!data) return;
  params[kOwnParams + 1] = static_cast<float>(data->Resolution());
  params[kOwnParams + 2] = data->Size().x;
  params[kOwnParams + 3] = data->Size().y;
  params[kOwnParams + 4] = data->Size().z;
}

bool TerrainCollider::GroundHeight(const Vec3& worldPoint, float& height) const {
  if (!data_ || !IsInPhysicsWorld()) return false;
  const Vec3 corner = GetTransform().Position() + centre;
  const Vec3 local = worldPoint - corner;
  if (local.x < 0.0f || local.z < 0.0f || local.x > data_->Size().x || local.z > data_->Size().z) return false;
  height = corner.y + data_->InterpolatedHeight(local.x, local.z);
  return true;
}

Vec3 TerrainCollider::ShapeOffset() const {
  // Bullet centres a height-field on its bounds; ours starts at the object's position.
  return data_ ? centre + 0.5f * data_->Size() : centre;
}

void TerrainCollider::OnHeightsChanged(const TerrainBlock& block) {
  if (!Physics() || !IsInPhysicsWorld() || !data_) return;
  const Vec3 corner = GetTransform().Position() + centre;
  const Vec2 spacing = data_->SampleSpacing();
  const Vec3 lo(corner.x + static_cast<float>(block.x) * spacing.x, corner.y,
                corner.z + static_cast<float>(block.z) * spacing.y);
  const Vec3 hi(corner.x + static_cast<float>(block.x + block.width - 1) * spacing.x, corner.y + data_->Size().y,
                corner.z + static_cast<float>(block.z + block.height - 1) * spacing.y);
  Physics()->sync_->OnTerrainEdited(*this, lo, hi);
}

}  // namespace engine
