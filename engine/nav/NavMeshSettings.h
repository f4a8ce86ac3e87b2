#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel size.
namespace engine {

struct NavMeshSettings {
  float agentRadius = 0.4f;   // the mesh keeps this far from walls and obstacles
  float agentHeight = 1.8f;   // lower clearances are not walkable
  float maxClimb = 0.4f;      // steps up to this height are walked over
  float maxSlopeDegrees = 45.0f;
  float cellSize = 0.2f;      // horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.1f;
  float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
  float mergeRegionArea = 20.0f;
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;   // in cells
  int maxNodes = 4096;         // search nodes of one path query

  // Out-of-range values become the defaults, each with a warning.
  NavMeshSettings Validated() const;
};

}  // namespace engine
