/*
 * Checks the shared random generator: the same seed repeats the same sequence, ranges keep their
 * ends, and directions are spread evenly. Each test seeds first, so its draws are the same on each
 * run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<float> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Value());
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a[static_cast<size_t>(i)], Random::Value());
  Random::Seed(43);
  EXPECT_NE(a[0], Random::Value());
}

TEST(Random, RangesHaveTheRightEnds) {
  Random::Seed(7);
  std::set<int> seen;
  float lo = 1, hi = 0;
  // With 20000 draws, missing the lowest or highest thousandth has a chance of about 2 in a
  // billion.
  for (int i = 0; i < 20000; ++i) {
    const int n = Random::Range(2, 5);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5);  // half-open
    seen.insert(n);
    const float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);  // closed
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    const float v = Random::Value();
    ASSERT_LT(v, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(Random, SphereAndRotationAreUniformEnough) {
  Random::Seed(3);
  Vec3 mean(0);
  Vec3 forwardMean(0);
  for (int i = 0; i < 5000; ++i) {
    const Vec3 p = Random::InsideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    mean += p;
    const Quat q = Random::Rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f);
    forwardMean += q * math::kForward;
  }
  // Evenly spread points nearly cancel out: the mean of 5000 typically has a length near 0.01, so
  // 0.05 leaves room for chance but shows a clear bias.
  EXPECT_LT(glm::length(mean / 5000.0f), 0.05f);
  EXPECT_LT(glm::length(forwardMean / 5000.0f), 0.05f);
}

}  // namespace
}  // namespace engine
