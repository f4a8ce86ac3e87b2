#pragma once
// How a mesh's surface is drawn. Materials are shared (one material, many renderers); the
// renderer batches draws that share a mesh and a material into one instanced call.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Recycler.h"

namespace engine {

struct Material {
  Vec4 colour{1};              // multiplies the vertex colour and the texture
  bool useVertexColour = true;
  // A picture registered with engine::Resources (generated at start-up); "" for none.
  std::string texture;
  Vec3 emissive{0};            // added after lighting: glows in the dark, and further into the fog than a lit surface
  bool unlit = false;          // colour as is, no lights (signs, screens, the sky's moon)
  bool doubleSided = false;
  bool transparent = false;    // blended with colour.a, drawn after the opaque scene

  // An outline material draws the mesh's silhouette, enlarged, in `colour` (see OutlineHighlight).
  bool outline = false;
  float outlineWidth = 0.008f;  // grows with distance so the line keeps its thickness on screen
  // Outline materials are drawn only while their highlight is on.
  bool visible = true;

  static std::shared_ptr<Material> Make(const Vec4& colour) {
    auto m = MakeRecycledShared<Material>();
    m->colour = colour;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
