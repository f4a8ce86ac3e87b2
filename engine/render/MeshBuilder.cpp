/*
 * Builds meshes for basic shapes, extruded outlines and merged parts, and rewrites normals and
 * colours on existing ones. The shape builders append vertices first and then indices through the
 * small helpers, with front faces wound clockwise, so that cross(b - a, c - a) points outwards in
 * this left-handed world. Curved shapes repeat their first column of vertices at the end, so the
 * texture can run from 0 to 1 without wrapping back. The public functions finish with MarkChanged,
 * which sets the bounds, except AppendPart, which leaves that to its caller.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns the new vertex's index, which callers use as the base for the triangles that follow.
uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec4& c, const Vec2& uv) {
  m.vertices.push_back({p, n, c, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Clockwise seen from the front, as a left-handed, y-up world draws front faces.
  for (uint32_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
}

// A ring of `segments` quads between two heights, with each end's radius.
void AddSide(Mesh& m, float r0, float y0, float r1, float y1, int segments, const Vec4& c) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // The upward part of the normal on a slanted side. From radius 1 to 0 over height 2 it is 0.5,
  // and (s, 0.5, co) is then perpendicular to the side's direction (-s, 2, -co). The lower limit
  // avoids dividing by zero when the height is 0.
  const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float s = std::sin(a), co = std::cos(a);
    const Vec3 n = glm::normalize(Vec3(s, slope, co));
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(m, {r0 * s, y0, r0 * co}, n, c, {u, 0});
    AddVertex(m, {r1 * s, y1, r1 * co}, n, c, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices come in pairs, bottom then top, so column i starts at base + 2i and the next column
    // is two further on.
    const uint32_t a = base + 2 * static_cast<uint32_t>(i);
    AddQuad(m, a, a + 2, a + 3, a + 1);
  }
}

// A fan of triangles around a centre vertex. The cap has its own rim vertices because its normal
// differs from the side's, which keeps the edge sharp.
void AddCap(Mesh& m, float r, float y, bool up, int segments, const Vec4& c) {
  const Vec3 n(0, up ? 1.0f : -1.0f, 0);
  const uint32_t centre = AddVertex(m, {0, y, 0}, n, c, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(m, {r * std::sin(a), y, r * std::cos(a)}, n, c, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
    if (up) {
      for (uint32_t k : {centre, a, a + 1}) m.indices.push_back(k);
    } else {
      // Seen from below the rim runs the other way round, so the last two corners are swapped to
      // keep the face clockwise.
      for (uint32_t k : {centre, a + 1, a}) m.indices.push_back(k);
    }
  }
}

// Shoelace formula: positive when the points run counter-clockwise with y up. The square (0,0),
// (1,0), (1,1), (0,1) gives 1, and the same points reversed give -1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  auto cross = [](const Vec2& o, const Vec2& u, const Vec2& v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  // Needs a counter-clockwise triangle. Points on an edge count as inside, so Triangulate will not
  // cut off an ear that another corner touches.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; returns triangles as index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& p) {
  std::vector<uint32_t> left(p.size()), out;
  for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  // Each pass cuts one corner off, so n points give n - 2 triangles. For a unit square listed from
  // (0,0), corner 0 goes first as triangle 3, 0, 1, and 1, 2, 3 remains.
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      const Vec2 ab = p[b] - p[a], bc = p[c] - p[b];
      // Zero is rejected too: three points in a line make a triangle with no area.
      if (ab.x * bc.y - ab.y * bc.x <= 0) continue;  // reflex corner
      bool empty = true;
      for (uint32_t k : left)
        if (k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c])) empty = false;
      if (!empty) continue;
      for (uint32_t k : {a, b, c}) out.push_back(k);
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      // The erase shifted the positions in the list, so the search starts again from the front.
      break;
    }
    // Outlines that cross themselves can leave no ear to cut. The triangles found so far are then
    // returned, which may not cover the whole outline.
    if (!clipped) break;
  }
  if (left.size() == 3)
    for (uint32_t k : left) out.push_back(k);
  return out;
}

// A solid of revolution about Y: radius r0 at the bottom, r1 at the top (0 makes a cone).
MeshPtr Lathe(float r0, float r1, float height, int segments, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  AddSide(*m, r0, -height * 0.5f, r1, height * 0.5f, segments, colour);
  // A cone's top is a point, so it gets no cap.
  if (r1 > 0) AddCap(*m, r1, height * 0.5f, true, segments, colour);
  AddCap(*m, r0, -height * 0.5f, false, segments, colour);
  m->MarkChanged();
  return m;
}

}  // namespace

MeshPtr MeshBuilder::Box(const Vec3& size, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes (u right, v up as seen from outside).
  const Vec3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    // Multiplying by the half size picks out the face's centre. For size (2, 4, 6) the first face
    // is centred at (0, 0, -3) and its first corner is (-1, -2, -3). Faces share no vertices, so
    // each keeps its own flat normal: 24 vertices in all.
    const Vec3 c = n * h;
    const Vec3 du = u * h, dv = v * h;
    const uint32_t a = AddVertex(*m, c - du - dv, n, colour, {0, 0});
    AddVertex(*m, c - du + dv, n, colour, {0, 1});
    AddVertex(*m, c + du + dv, n, colour, {1, 1});
    AddVertex(*m, c + du - dv, n, colour, {1, 0});
    AddQuad(*m, a, a + 1, a + 2, a + 3);
  }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Plane(const Vec2& size, int subdivisions, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  // Each side has n cells and n + 1 vertices, so n = 2 gives 9 vertices and 8 triangles. Zero or
  // negative values count as 1.
  const int n = std::max(1, subdivisions);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const Vec2 t(static_cast<float>(x) / static_cast<float>(n), static_cast<float>(z) / static_cast<float>(n));
      AddVertex(*m, {(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, colour, t);
    }
  const uint32_t row = static_cast<uint32_t>(n + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
      // Vertices are stored row by row along x. With n = 2 a row is 3 long, and the cell at x = 1,
      // z = 1 uses 4, 7, 8 and 5, which faces up.
      const uint32_t a = z * row + x;
      AddQuad(*m, a, a + row, a + row + 1, a + 1);
    }
  m->MarkChanged();
  return m;
}


MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments, const Vec4& colour) {
  return Lathe(radius, radius, height, segments, colour);
}

MeshPtr MeshBuilder::Cone(float radius, float height, int segments, const Vec4& colour) {
  return Lathe(radius, 0.0f, height, segments, colour);
}

MeshPtr MeshBuilder::Sphere(float radius, int rings, int segments, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  for (int r = 0; r <= rings; ++r) {
    // Runs from 0 at the bottom pole to pi at the top. Every vertex of a pole row lies at
    // practically the same point, so one triangle of each quad there has almost no area.
    const float phi = math::kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float th = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(phi) * std::sin(th), -std::cos(phi), std::sin(phi) * std::cos(th));
      AddVertex(*m, n * radius, n, colour,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = r * row + s;
      AddQuad(*m, a, a + 1, a + row + 1, a + row);
    }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  // Bands per hemisphere: 16 segments give 4, and small counts still get 2.
  const int half = std::max(2, segments / 4);
  // Half the length of the straight part. Radius 0.5 and height 2 give 0.5, so the equators lie at
  // -0.5 and 0.5 and the poles at -1 and 1. A height below twice the radius gives 0 and the result
  // is a plain sphere, taller than asked.
  const float body = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  // Rings from the bottom pole to the top pole; the two hemispheres are pulled apart by the body.
  for (int r = 0; r <= 2 * half + 1; ++r) {
    const bool top = r > half;
    // The equator is made twice, once per hemisphere: rows half and half + 1 share the same k, and
    // the quads between them form the straight wall. That is why there is one more row than a
    // sphere would have.
    const int k = top ? r - 1 : r;
    const float phi = math::kPi * static_cast<float>(k) / static_cast<float>(2 * half);
    const float y = -std::cos(phi) * radius + (top ? body : -body);
    for (int s = 0; s <= segments; ++s) {
      const float th = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(phi) * std::sin(th), -std::cos(phi), std::sin(phi) * std::cos(th));
      AddVertex(*m, {n.x * radius, y, n.z * radius}, n, colour,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(2 * half + 1)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(2 * half + 1); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = r * row + s;
      AddQuad(*m, a, a + 1, a + row + 1, a + row);
    }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Extrude(const std::vector<Vec2>& profileIn, float depth, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  if (profileIn.size() < 3) {
    Log::Warning("an extruded profile needs at least three points; the mesh is empty");
    m->MarkChanged();
    return m;
  }
  std::vector<Vec2> p = profileIn;
  // Triangulate and the wall normals below both rely on counter-clockwise order, so either
  // direction is accepted and turned round here.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  const float hz = depth * 0.5f;
  const std::vector<uint32_t> tris = Triangulate(p);
  // Front cap faces -Z (towards a viewer looking along +Z), back cap faces +Z.
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? -hz : hz;
    const Vec3 n(0, 0, side == 0 ? -1.0f : 1.0f);
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (const Vec2& v : p) AddVertex(*m, {v.x, v.y, z}, n, colour, v);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (side == 0) {
        // The triangles are counter-clockwise in x and y, which faces +Z as they stand; the cap on
        // the -Z side needs the last two corners swapped.
        for (size_t k : {i, i + 2, i + 1}) m->indices.push_back(base + tris[k]);
      } else {
        for (size_t k : {i, i + 1, i + 2}) m->indices.push_back(base + tris[k]);
      }
    }
  }
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    const Vec2 e = b - a;
    // Repeated points give an edge with no length, which has no direction to normalise.
    if (glm::length(e) < 1e-7f) continue;
    // The edge turned a quarter clockwise points out of a counter-clockwise outline: a bottom edge
    // along (1, 0) gets (0, -1). Each wall has its own four vertices, so corners stay sharp.
    const Vec3 n = glm::normalize(Vec3(e.y, -e.x, 0));
    const uint32_t q = AddVertex(*m, {a.x, a.y, -hz}, n, colour, {0, 0});
    AddVertex(*m, {a.x, a.y, hz}, n, colour, {0, 1});
    AddVertex(*m, {b.x, b.y, hz}, n, colour, {1, 1});
    AddVertex(*m, {b.x, b.y, -hz}, n, colour, {1, 0});
    AddQuad(*m, q, q + 3, q + 2, q + 1);
  }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
  auto m = std::make_shared<Mesh>();
  for (const MeshPart& part : parts) AppendPart(*m, part);
  m->MarkChanged();
  return m;
}

// Adds a transformed copy of the part to the end of m; a part without a mesh adds nothing. Call
// MarkChanged on m after the last part, as Merge does.
void MeshBuilder::AppendPart(Mesh& m, const MeshPart& part) {
  if (!part.mesh) return;
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
  // turns the direction (1, 1, 0) into (0.5, 1, 0) before normalising. A scale of 0 on an axis has
  // no inverse.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
  for (MeshVertex v : part.mesh->vertices) {
    v.position = Vec3(part.transform * Vec4(v.position, 1));
    v.normal = math::NormalizedOrZero(normalMatrix * v.normal);
    // A part colour with alpha 0 or less means the mesh keeps its own vertex colours.
    if (part.colour.w > 0) v.colour = part.colour;
    m.vertices.push_back(v);
  }
  // A mirroring transform turns the triangles inside out: flip their order back.
  const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
  const auto& idx = part.mesh->indices;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    m.indices.push_back(base + idx[i]);
    m.indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
    m.indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
  }
}

void MeshBuilder::RecalculateNormals(Mesh& mesh, bool smooth) {
  if (!smooth) {
    // Flat shading needs a normal per triangle, so corners are no longer shared: a quad's 4
    // vertices and 6 indices become 6 of each. Vertices that no triangle uses are dropped.
    std::vector<MeshVertex> out;
    out.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      MeshVertex a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                 c = mesh.vertices[mesh.indices[i + 2]];
      const Vec3 n = math::NormalizedOrZero(glm::cross(b.position - a.position, c.position - a.position));
      a.normal = b.normal = c.normal = n;
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
    }
    mesh.vertices = std::move(out);
    mesh.indices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
  } else {
    // Positions are matched to a tenth of a millimetre: seams share their normal even where
    // rounding left the two copies of a corner (a sphere's pole) a hair apart.
    auto key = [](const Vec3& p) {
      // For example, 0.12341 and 0.12344 both become 1234 and so count as the same place.
      return std::tuple<long, long, long>(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::tuple<long, long, long>, Vec3> sum;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const Vec3& a = mesh.vertices[mesh.indices[i]].position;
      const Vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
      const Vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
      // The cross product's length is twice the triangle's area, so it is left unnormalised and
      // large triangles pull the sum harder.
      const Vec3 n = glm::cross(b - a, c - a);  // area-weighted
      for (const Vec3* p : {&a, &b, &c}) sum[key(*p)] += n;
    }
    for (MeshVertex& v : mesh.vertices) v.normal = math::NormalizedOrZero(sum[key(v.position)]);
  }
  mesh.MarkChanged();
}

void MeshBuilder::SetColour(Mesh& mesh, const Vec4& colour) {
  for (MeshVertex& v : mesh.vertices) v.colour = colour;
  // The colours are part of the vertex data, so the whole mesh has to be uploaded again.
  mesh.MarkChanged();
}

}  // namespace engine
