/*
 * Builds a Bullet height-field on the heights of the Terrain beside it and passes later edits on
 * to the physics sync. CreateShape notes what it built from, takes a share of the data the shape
 * reads and subscribes to its height changes. GroundHeight and OnHeightsChanged then work from
 * that same data, measured from the object's position plus Centre().
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"

namespace engine {

// The subscribed callback captures this, so it has to be removed before the object goes.
TerrainCollider::~TerrainCollider() {
  LeavePhysics();
  Unsubscribe();
}

void TerrainCollider::OnDisable() {
  Collider::OnDisable();
  Unsubscribe();
}

// Needs data_ to be the data subscribed to, so it comes before data_ is reset or replaced. Zeroing
// the id makes a second call do nothing.
void TerrainCollider::Unsubscribe() {
  if (data_ && subscription_) data_->heightsChanged.Remove(subscription_);
  subscription_ = 0;
}

TerrainCollider::DataSource TerrainCollider::CurrentSource() const {
  const Terrain* terrain = Object().GetComponent<Terrain>();
  if (!terrain) return {};
  const TerrainData& data = terrain->Data();
  return {&data, data.Heights().data(), data.Heights().size(), data.Resolution(), data.Size()};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vec3& /*worldScale*/) {
  Unsubscribe();
  data_.reset();
  builtFrom_ = CurrentSource();  // also when no shape can be made: a change tries again
  const Terrain* terrain = Object().GetComponent<Terrain>();
  if (!terrain) {
    WarnBadShape("a terrain collider needs a Terrain on the same object");
    return nullptr;
  }
  data_ = terrain->SharedData();
  const int res = data_->Resolution();
  // One cell takes two samples a side. The product is taken in size_t so that a large resolution
  // cannot overflow int.
  if (res < 2 || data_->Heights().size() != static_cast<size_t>(res) * static_cast<size_t>(res)) {
    WarnBadShape("terrain heights do not match its resolution");
    data_.reset();
    return nullptr;
  }
  // Heights stay normalised 0..1 (the terrain clamps every write), the range built here.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, data_->Heights().data(), 0.0f, 1.0f, 1, false);
  const Vec2 spacing = data_->SampleSpacing();
  // Unscaled samples lie one unit apart with heights in 0..1; with a size.y of 50, a stored 0.5
  // stands 25 high.
  shape->setLocalScaling(btVector3(spacing.x, data_->Size().y, spacing.y));
  subscription_ = data_->heightsChanged.Add(*this, [this](const TerrainBlock& b) { OnHeightsChanged(b); });
  return shape;
}

// Leaves height untouched when it returns false. Points exactly on the terrain's edge count as
// inside.
bool TerrainCollider::GroundHeight(const Vec3& worldPoint, float& height) const {
  if (!data_ || !IsInPhysicsWorld()) return false;
  const Vec3 corner = GetTransform().Position() + Centre();
  const Vec3 local = worldPoint - corner;
  if (local.x < 0.0f || local.z < 0.0f || local.x > data_->Size().x || local.z > data_->Size().z) return false;
  height = corner.y + data_->InterpolatedHeight(local.x, local.z);
  return true;
}

// A size of (100, 20, 100) with a zero Centre() gives (50, 10, 50).
Vec3 TerrainCollider::ShapeOffset() const {
  // Bullet centres a height-field on its bounds; ours starts at the object's position.
  return data_ ? Centre() + 0.5f * data_->Size() : Centre();
}

void TerrainCollider::OnHeightsChanged(const TerrainBlock& block) {
  if (!Physics() || !IsInPhysicsWorld() || !data_) return;
  const Vec3 corner = GetTransform().Position() + Centre();
  const Vec2 spacing = data_->SampleSpacing();
  const Vec3 lo(corner.x + static_cast<float>(block.x) * spacing.x, corner.y,
                corner.z + static_cast<float>(block.z) * spacing.y);
  // The last sample is at x + width - 1: a block at x 4, 3 wide, with spacing 2 spans 8 to 12 from
  // the corner. The box takes the terrain's full height, so it holds the ground both before and
  // after the edit.
  const Vec3 hi(corner.x + static_cast<float>(block.x + block.width - 1) * spacing.x, corner.y + data_->Size().y,
                corner.z + static_cast<float>(block.z + block.height - 1) * spacing.y);
  Physics()->sync_->OnTerrainEdited(*this, lo, hi);
}

}  // namespace engine
