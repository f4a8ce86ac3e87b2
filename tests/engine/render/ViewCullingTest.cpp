// Culling may only leave out what cannot show: out of the view volume or lost in the fog.
#include "engine/render/ViewCulling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// A camera at the origin looking along +z (left-handed, y up), 60° tall at 16:9, 0.1 to 200 m.
Mat4 ViewProj(const Vec3& eye = Vec3(0), const Vec3& forward = Vec3(0, 0, 1)) {
  // At 60° tall the view's half-height is tan 30° = 0.577 per metre of depth and its half-width
  // 16/9 of that, so at 10 m it reaches about 10.3 m to each side. The NO form puts clip z between
  // -w and w, the range SomePointShows tests.
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f) *
         glm::lookAtLH(eye, eye + forward, Vec3(0, 1, 0));
}

// Whether any of many points of the sphere lands inside the clip volume.
bool SomePointShows(const Mat4& vp, const Vec3& centre, float radius) {
  // Sampling can prove that a sphere shows but not that it is hidden: a sliver in view may be
  // missed, so false only means that no sample landed inside.
  for (int i = 0; i < 4000; ++i) {
    const Vec3 dir = glm::normalize(Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)));
    // The root is at most 1, so the samples stay within the sphere, and it pushes them outwards,
    // to where a sphere that just grazes the view would show.
    const Vec3 p = centre + dir * radius * std::sqrt(Random::Range(0.0f, 1.0f));
    const Vec4 c = vp * Vec4(p, 1.0f);
    if (c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && c.z >= -c.w && c.z <= c.w) return true;
  }
  return false;
}

TEST(ViewCullingTest, SpheresInViewAreKeptAndOnlyThoseOutOfItOrInTheFogGo) {
  // Several rows sit close to a limit. The barn's roof, at height 12 and depth 2, has its centre
  // about 9.4 m outside the upper plane, (12 - 1.15) * cos 30°, which its radius of 11 bridges.
  // The lit sphere at 50 m with radius 4 comes as near as 46 m, inside the 47; the one at 60 m
  // only as near as 59.
  struct Case {
    const char* what;
    Vec3 centre;
    float radius;
    float glow;
    bool visible;
  };
  // Fog of density 0.05: a lit surface is gone past 47 m, a glow of 1 past about 67 m, unless
  // it rises into the sky above the horizon, which is darker than the fog.
  const Case cases[] = {
      {"small, straight ahead", {0, 0, 10}, 0.5f, 0, true},
      {"small, behind", {0, 0, -10}, 0.5f, 0, false},
      {"small, far to the left", {-30, 0, 10}, 0.5f, 0, false},
      {"large, centre behind the eye but reaching past it", {0, 0, -5}, 8.0f, 0, true},
      {"large, centre left of the view, its edge inside", {-25, 0, 20}, 12.0f, 0, true},
      {"large, centre above the view, its edge inside", {0, 30, 20}, 20.0f, 0, true},
      {"a barn's roof overhead with its centre out of view", {0, 12, 2}, 11.0f, 0, true},
      {"lit, beyond the fog, low against sky of the fog's colour", {0, 0, 60}, 1.0f, 0, false},
      {"a tall tree beyond the fog, its silhouette against the dark sky", {0, 8, 60}, 8.0f, 0, true},
      {"lit, its near side inside the fog", {0, 0, 50}, 4.0f, 0, true},
      {"glowing, beyond where a lit one fades", {0, 0, 60}, 1.0f, 1.0f, true},
      {"glowing, beyond its own glow's reach", {0, 0, 80}, 1.0f, 1.0f, false},
  };
  ViewCulling culling;
  const Mat4 vp = ViewProj();
  culling.Set(vp, Vec3(0), 0.05f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(culling.SphereVisible(c.centre, c.radius, c.glow), c.visible);
  }
}

TEST(ViewCullingTest, NoSphereWithAPointInViewIsEverLeftOut) {
  ViewCulling culling;
  const Vec3 eye(3, 2, -4);
  const Mat4 vp = ViewProj(eye, glm::normalize(Vec3(1, -0.2f, 0.5f)));
  // Without fog only the view volume can rule a sphere out. Centres lie at most 90 m off and radii
  // stay within 25, so the far plane at 200 m plays no part.
  culling.Set(vp, eye, 0.0f);
  // SomePointShows draws from the same generator, so a change to its sampling also changes the
  // spheres that follow.
  Random::Seed(5);
  int seen = 0;
  for (int i = 0; i < 400; ++i) {
    const Vec3 centre = eye + Vec3(Random::Range(-60.0f, 60.0f), Random::Range(-30.0f, 30.0f), Random::Range(-60.0f, 60.0f));
    const float radius = Random::Range(0.1f, 25.0f);
    if (!SomePointShows(vp, centre, radius)) continue;
    ++seen;
    EXPECT_TRUE(culling.SphereVisible(centre, radius)) << "sphere " << i;
  }
  EXPECT_GT(seen, 40);  // the draw put plenty in view
}

TEST(ViewCullingTest, GroundBlocksInViewOrReachingIntoItAreKept) {
  struct Case {
    const char* what;
    Vec3 min, max;
    bool visible;
  };
  // The wide block's corner at x = -4, z = 6 is in view because the half-width there is about 6.2
  // m. The hill's top at 6 m stands above the eye at 1.7 m; the flat block's top at 0 does not.
  const Case cases[] = {
      {"the block under the feet", {-8, -2, -8}, {8, 0, 8}, true},
      {"a block ahead", {-8, -2, 20}, {8, 0, 36}, true},
      {"a block behind", {-8, -2, -40}, {8, 0, -24}, false},
      {"a wide block behind whose corner reaches the side of the view", {-60, -2, -16}, {-4, 0, 6}, true},
      {"a block past the fog, below the horizon", {-8, -2, 60}, {8, 0, 76}, false},
      {"a hill past the fog rising into the sky", {-8, -2, 60}, {8, 6, 76}, true},
      {"a long strip whose near end is in the fog, far end past it", {-2, -2, 40}, {2, 0, 120}, true},
  };
  ViewCulling culling;
  culling.Set(ViewProj(Vec3(0, 1.7f, 0), glm::normalize(Vec3(0, -0.1f, 1))), Vec3(0, 1.7f, 0), 0.05f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(culling.BoxVisible(c.min, c.max), c.visible);
  }
}

TEST(ViewCullingTest, WorldBoundsHoldTheTurnedAndScaledShape) {
  const Mat4 model = glm::scale(glm::rotate(glm::translate(Mat4(1), Vec3(10, 0, 5)), glm::radians(45.0f), Vec3(0, 1, 0)),
                                Vec3(1, 3, 4));
  Vec3 centre, min, max;
  float radius = 0;
  ViewCulling::WorldSphere(model, Vec3(0, 1, 0), 1.0f, centre, radius);
  ViewCulling::WorldBox(model, Vec3(-1), Vec3(1), min, max);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        const Vec3 corner = Vec3(model * Vec4(x, y, z, 1));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(corner, min - 1e-4f)) && glm::all(glm::lessThanEqual(corner, max + 1e-4f)));
      }
  const Vec3 top = Vec3(model * Vec4(0, 2, 0, 1));  // on the local unit sphere round (0, 1, 0)
  EXPECT_LE(glm::distance(top, centre), radius + 1e-4f);
  // The radius has to follow the largest axis scale, 4. The point checked above lies only 3 from
  // the centre, so by itself it would let a radius of 3 through.
  EXPECT_NEAR(radius, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
