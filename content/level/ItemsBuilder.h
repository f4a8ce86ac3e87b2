#pragma once
// What lies about the level: the item templates ("Flour", "Egg", "Wood", "Money") and a few of
// each by the places of the map where they belong, and a sack of flour for sale on the first
// market stall.
#include "content/level/LevelContext.h"
#include "engine/render/Mesh.h"

namespace content {

void BuildItems(LevelContext& level);

// A loose item: seen, solid, falling, outlined when looked at, tagged "Pickable", and held in the
// hand's pose (the hold point is low on the left of the view, clear of the flashlight hand; big
// things shrink there).
engine::SceneObject& LooseItem(engine::World& w, const char* name, const engine::MeshPtr& mesh, const engine::Vec3& boxSize,
                               float mass, const engine::Vec3& holdPosition, const engine::Vec3& holdRotation,
                               const engine::Vec3& holdScale);

}  // namespace content
