#pragma once
// The truck stop's shelter, facing +z: a plank wall at its back (-z) between two tall posts,
// two shorter posts at the front, crates stacked inside at both ends, and a corrugated iron
// roof on beams, slanting down from the back to the front. It stands on y = 0 at the origin.
// The roof is the child "Roof", tilted; the solid parts on the ground are listed for whoever
// makes them something to bump into.
#include <span>

#include "content/meshes/FarmMeshes.h"

namespace content::meshes {

struct ShelterShape {
  static constexpr float kLength = 3.4f;        // along x, post to post
  static constexpr float kDepth = 2.2f;         // along z, post to post
  static constexpr float kBackHeight = 3.3f;    // the roof's underside at the back posts
  static constexpr float kFrontHeight = 2.7f;   // and at the front ones: the monster walks under it
  static constexpr float kWallHeight = 2.2f;
  static constexpr float kPost = 0.12f;
  static constexpr float kBackZ = -kDepth * 0.5f;
  // The roof's sheet: its size, and its middle and tilt in degrees about x.
  static inline const engine::Vec3 kRoofSize{kLength + 0.5f, 0.05f, kDepth + 0.55f};
  // Resting on the rafters, overhanging the front more than the back.
  static engine::Vec3 RoofCentre() { return {0, (kBackHeight + kFrontHeight) * 0.5f + 0.07f, 0.12f}; }
  static float RoofTiltDegrees();
};

// The back wall, the four posts and the crates.
std::span<const BoxPart> ShelterSolids();
engine::SceneObject& BuildShelter(engine::World& world);

}  // namespace content::meshes
