/*
 * Pins down the engine's rotation conventions and the edge cases of its math helpers. Angles are
 * in degrees, and rotations are mostly judged by where they send an axis, since different Euler
 * triples can name the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, AxesFollowTheConventions) {
  // Turning right about Y sends forward to +X; pitching about X tilts forward down.
  ExpectNear(math::FromEuler({0, 90, 0}) * math::kForward, {1, 0, 0});
  // A pitch of 30 gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
  ExpectNear(math::FromEuler({30, 0, 0}) * math::kForward, {0, -0.5f, 0.8660254f});
  ExpectNear(math::FromEuler({0, 0, 90}) * math::kRight, {0, 1, 0});
}

TEST(Math, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {-30, -90, 0}, {45, 270, 120}, {0, 0, 0}, {89, 10, 0}};
  for (const Vec3& e : cases) {
    const Quat q = math::FromEuler(e);
    const Vec3 back = math::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares the rotations, not the triples: -30 has to come back as 330, and other angles may
    // differ while meaning the same turn.
    EXPECT_LT(math::Angle(q, math::FromEuler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // Looking straight down keeps the view direction even though yaw and roll merge.
  const Quat down = math::FromEuler({90, 40, 0});
  ExpectNear(math::FromEuler(math::ToEuler(down)) * math::kForward, down * math::kForward, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  const Quat q = math::LookRotation({1, 0, 1});
  ExpectNear(q * math::kForward, glm::normalize(Vec3(1, 0, 1)));
  ExpectNear(q * math::kUp, {0, 1, 0});
  EXPECT_NEAR(math::ToEuler(q).y, 45.0f, 1e-3f);
  // Degenerate inputs give usable rotations, not NaN.
  ExpectNear(math::LookRotation({0, 0, 0}) * math::kForward, math::kForward);
  ExpectNear(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
}

TEST(Math, BlendsTakeTheShortWay) {
  const Quat a = math::FromEuler({0, 350, 0}), b = math::FromEuler({0, 10, 0});
  EXPECT_NEAR(math::ToEuler(math::Slerp(a, b, 0.5f)).y, 0.0f, 1e-3f);
  const float mid = math::ToEuler(math::Nlerp(a, b, 0.5f)).y;
  // Halfway from 350 to 10 is 0, which rounding can leave just under 360, so both ends pass. The
  // long way round would give 180.
  EXPECT_TRUE(mid < 1e-3f || mid > 359.999f);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f);  // t clamps
}

TEST(Math, MoveTowardsAndAngles) {
  EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // A full step would reach 12, so the result stops at the target.
  EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  ExpectNear(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 4.0f), {4, 0, 0});
  ExpectNear(math::MoveTowards(Vec3(0), Vec3(1, 0, 0), 4.0f), {1, 0, 0});
  EXPECT_NEAR(math::Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
  // A zero vector has no direction; the angle is expected to be 0, not NaN.
  EXPECT_EQ(math::Angle(Vec3(0), Vec3(0, 0, 1)), 0.0f);
  EXPECT_NEAR(math::SignedAngle(math::kForward, math::kRight, math::kUp), 90.0f, 1e-4f);
  // The plain difference is -340, and the short way round is -340 + 360 = 20.
  EXPECT_NEAR(math::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(math::WrapAngle(-30.0f), 330.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
