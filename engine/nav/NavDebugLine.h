#pragma once
// A coloured segment of the navigation debug view, for the renderer to draw as a line.
#include "engine/core/Math.h"

namespace engine {

struct NavDebugLine {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Vec4 color{1.0f};
};

namespace navcolors {
inline const Vec4 kMeshEdge{0.1f, 0.5f, 0.9f, 0.5f};
inline const Vec4 kMeshBorder{0.1f, 0.9f, 1.0f, 1.0f};
inline const Vec4 kAgentPath{1.0f, 0.85f, 0.1f, 1.0f};
}  // namespace navcolors

}  // namespace engine
