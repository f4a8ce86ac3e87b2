#pragma once
// Procedural low-poly meshes: every prop of the game is made of these. Primitives are centred on
// the origin (a cylinder of height 2 spans y = -1..1), with vertex colours and box-style uvs.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform{1};
  // Replaces the part's vertex colours when its alpha is above 0.
  Vec4 colour{0};
};

class MeshBuilder {
 public:
  static MeshPtr Box(const Vec3& size, const Vec4& colour = Vec4(1));
  // Lies in the XZ plane facing up, split into subdivisions × subdivisions cells.
  static MeshPtr Plane(const Vec2& size, int subdivisions = 1, const Vec4& colour = Vec4(1));
  static MeshPtr Cylinder(float radius, float height, int segments = 12, const Vec4& colour = Vec4(1));
  // Base at -height/2, tip at +height/2.
  static MeshPtr Cone(float radius, float height, int segments = 12, const Vec4& colour = Vec4(1));
  static MeshPtr Sphere(float radius, int rings = 8, int segments = 12, const Vec4& colour = Vec4(1));
  // Total height including both caps (at least 2 × radius).
  static MeshPtr Capsule(float radius, float height, int segments = 12, const Vec4& colour = Vec4(1));
  // A simple polygon in the XY plane (either winding), extruded along Z from -depth/2 to depth/2.
  static MeshPtr Extrude(const std::vector<Vec2>& profile, float depth, const Vec4& colour = Vec4(1));
  // One mesh from several, each placed by its transform (normals follow the rotation and scale).
  static MeshPtr Merge(const std::vector<MeshPart>& parts);
  // Appends one part to a mesh being merged (call MarkChanged on it after the last).
  static void AppendPart(Mesh& into, const MeshPart& part);

  // Faceted (every triangle its own normal) or smooth (normals averaged where positions meet).
  static void RecalculateNormals(Mesh& mesh, bool smooth);
  static void SetColour(Mesh& mesh, const Vec4& colour);
};

}  // namespace engine
