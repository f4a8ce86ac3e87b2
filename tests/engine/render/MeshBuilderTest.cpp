// Procedural meshes: every primitive is closed over its outside (triangles wind so that their face
// normal points away from the middle, and agrees with the stored vertex normals), has the size
// asked for, and survives merging, mirroring and re-normalising.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

Vec3 FaceNormal(const Mesh& m, size_t t) {
  const Vec3& a = m.vertices[m.indices[t]].position;
  const Vec3& b = m.vertices[m.indices[t + 1]].position;
  const Vec3& c = m.vertices[m.indices[t + 2]].position;
  return glm::cross(b - a, c - a);
}

Vec3 Centroid(const Mesh& m, size_t t) {
  return (m.vertices[m.indices[t]].position + m.vertices[m.indices[t + 1]].position +
          m.vertices[m.indices[t + 2]].position) / 3.0f;
}

// Counts triangles that face inwards (towards the mesh's middle) or against their vertex normals.
void ExpectOutwardFacing(const Mesh& m, const std::string& what) {
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  const Vec3 middle = m.BoundsCentre();
  int inward = 0, againstNormals = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 n = FaceNormal(m, t);
    if (glm::length(n) < 1e-6f) continue;  // a pole's sliver
    if (glm::dot(n, Centroid(m, t) - middle) <= 0) ++inward;
    if (glm::dot(n, m.vertices[m.indices[t]].normal) <= 0) ++againstNormals;
  }
  EXPECT_EQ(inward, 0) << what << ": triangles wound inside out";
  EXPECT_EQ(againstNormals, 0) << what << ": stored normals disagree with the winding";
}

struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  Vec3 size;
};

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndOfTheirSize) {
  const PrimitiveCase cases[] = {
      {"box", [] { return MeshBuilder::Box({2, 1, 0.5f}); }, {2, 1, 0.5f}},
      {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
      {"cone", [] { return MeshBuilder::Cone(1.0f, 3.0f, 16); }, {2, 3, 2}},
      {"sphere", [] { return MeshBuilder::Sphere(1.5f, 10, 16); }, {3, 3, 3}},
      {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 16); }, {1, 3, 1}},
  };
  for (const PrimitiveCase& c : cases) {
    const MeshPtr m = c.make();
    ExpectOutwardFacing(*m, c.name);
    const Vec3 size = m->BoundsMax() - m->BoundsMin();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 0.03f * c.size[i]) << c.name << " axis " << i;
    EXPECT_NEAR(glm::length(m->BoundsCentre()), 0.0f, 1e-3f) << c.name << " is centred";
  }
}

TEST(MeshBuilder, PlaneFacesUpWithItsCells) {
  const MeshPtr m = MeshBuilder::Plane({4, 2}, 3);
  EXPECT_EQ(m->vertices.size(), 16u);
  EXPECT_EQ(m->TriangleCount(), 18u);
  for (size_t t = 0; t < m->indices.size(); t += 3) EXPECT_GT(FaceNormal(*m, t).y, 0.0f);
}

TEST(MeshBuilder, ExtrudedConcaveProfileCoversItsAreaOnBothCapsInEitherWinding) {
  // An L: concave, so a naive fan would cover the notch.
  std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    std::vector<Vec2> profile = ell;
    if (reversed) std::reverse(profile.begin(), profile.end());
    const MeshPtr m = MeshBuilder::Extrude(profile, 0.5f);
    float front = 0, back = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const Vec3 n = FaceNormal(*m, t);
      if (std::abs(n.z) < 1e-6f) continue;
      const Vec3 c = Centroid(*m, t);
      EXPECT_FALSE(c.x > 1.0f && c.y > 1.0f) << "a cap triangle fills the notch";
      (n.z < 0 ? front : back) += glm::length(n) * 0.5f;
      EXPECT_EQ(n.z < 0, c.z < 0) << "cap triangles face away from the solid";
    }
    EXPECT_NEAR(front, 3.0f, 1e-4f);
    EXPECT_NEAR(back, 3.0f, 1e-4f);
    // Side walls face away from the profile's inside: for the L the middle (0.5, 0.5) is inside.
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const Vec3 n = FaceNormal(*m, t);
      if (std::abs(n.z) > 1e-6f) continue;
      const Vec3 c = Centroid(*m, t);
      const Vec2 outward = Vec2(c.x, c.y) - Vec2(c.x > 1.0f ? 1.5f : 0.5f, c.y > 1.0f ? 1.5f : 0.5f);
      EXPECT_GT(glm::dot(Vec2(n.x, n.y), outward), 0.0f);
    }
  }
}

TEST(MeshBuilder, ExtrudeOfTooFewPointsIsEmptyNotACrash) {
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {1, 0}}, 1.0f)->indices.empty());
}

TEST(MeshBuilder, MergePlacesPartsAndKeepsMirroredPartsOutward) {
  const MeshPtr box = MeshBuilder::Box({1, 1, 1}, {1, 0, 0, 1});
  const MeshPtr ball = MeshBuilder::Sphere(0.5f, 6, 8);
  const Mat4 up = glm::translate(Mat4(1), Vec3(0, 3, 0));
  const Mat4 mirrored = glm::scale(glm::translate(Mat4(1), Vec3(5, 0, 0)), Vec3(-1, 1, 1));
  const MeshPtr m = MeshBuilder::Merge({{box.get(), Mat4(1)}, {ball.get(), up, {0, 1, 0, 1}}, {box.get(), mirrored}});
  ASSERT_EQ(m->vertices.size(), box->vertices.size() * 2 + ball->vertices.size());
  EXPECT_NEAR(m->BoundsMax().y, 3.5f, 1e-4f);
  EXPECT_NEAR(m->BoundsMax().x, 5.5f, 1e-4f);
  // The ball's vertices took the part colour; the boxes kept their own.
  EXPECT_EQ(m->vertices[box->vertices.size()].colour, Vec4(0, 1, 0, 1));
  EXPECT_EQ(m->vertices.front().colour, Vec4(1, 0, 0, 1));
  // Every triangle of the mirrored box still faces away from that box's middle.
  const size_t firstMirrored = (box->indices.size() + ball->indices.size());
  for (size_t t = firstMirrored; t < m->indices.size(); t += 3)
    EXPECT_GT(glm::dot(FaceNormal(*m, t), Centroid(*m, t) - Vec3(5, 0, 0)), 0.0f);
}

TEST(MeshBuilder, SmoothNormalsPointAwayFromTheMiddleAndFlatOnesFollowFaces) {
  MeshPtr ball = MeshBuilder::Sphere(1.0f, 8, 12);
  MeshBuilder::RecalculateNormals(*ball, false);
  ExpectOutwardFacing(*ball, "flat sphere");
  for (size_t t = 0; t < ball->indices.size(); t += 3) {
    const Vec3 n = FaceNormal(*ball, t);
    if (glm::length(n) < 1e-6f) continue;
    EXPECT_GT(glm::dot(glm::normalize(n), ball->vertices[ball->indices[t]].normal), 0.999f);
  }
  MeshBuilder::RecalculateNormals(*ball, true);
  for (const MeshVertex& v : ball->vertices) EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.95f);
}

}  // namespace
}  // namespace engine
