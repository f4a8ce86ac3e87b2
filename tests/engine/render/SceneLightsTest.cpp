// Each draw is shaded by the lights that reach it: none whose light could fall on it is left
// out, and those kept stay in the order the shader sums them.
#include "engine/render/SceneLights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/render/Light.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class SceneLightsTest : public testing::WorldTest {
 protected:
  Light& PointAt(const char* name, const Vec3& at, float range) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition(at);
    Light& l = o.AddComponent<Light>(Light::Type::Point);
    l.range = range;
    return l;
  }
};

TEST_F(SceneLightsTest, ABoxGetsExactlyTheLightsWhoseRangeReachesIt) {
  PointAt("Lamp", {0, 2, 0}, 5.0f);      // nearest the eye: first
  PointAt("Furnace", {20, 1, 0}, 6.0f);  // second
  PointAt("Far", {60, 1, 0}, 4.0f);      // third
  SceneObject& moon = Make("Moon");
  moon.AddComponent<Light>(Light::Type::Directional);
  SceneLights lights;
  lights.Gather(W(), Vec3(0, 1.7f, -3));
  ASSERT_EQ(lights.Count(), 3);
  EXPECT_NE(lights.SunColour(), Vec3(0));
  struct Case {
    const char* what;
    Vec3 min, max;
    uint32_t mask;
  };
  const Case cases[] = {
      {"a crate under the lamp", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0b001},
      {"a wall between lamp and furnace, touched by both", {4, 0, -1}, {15, 3, 1}, 0b011},
      {"the ground strip under everything", {-50, 0, -8}, {70, 0, 8}, 0b111},
      {"a box just past the lamp's range", {5.1f, 2, -0.1f}, {6, 3, 0.1f}, 0b000},
      {"a box whose corner is inside the furnace's range", {23, 3, 3}, {30, 9, 9}, 0b010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lights.Reaching(c.min, c.max), c.mask);
  }
  SceneLights::Packed packed;
  lights.Pack(0b101, packed);
  ASSERT_EQ(packed.count, 2);
  EXPECT_EQ(Vec3(packed.position[0]), Vec3(0, 2, 0));
  EXPECT_EQ(Vec3(packed.position[1]), Vec3(60, 1, 0));
  EXPECT_FLOAT_EQ(packed.position[1].w, 0.25f);  // 1 / its range of 4 m
}

TEST_F(SceneLightsTest, SpotsComeFirstEachKindByReach) {
  PointAt("Lamp", {0, 2, 0}, 5.0f);
  Light& torch = PointAt("Torch", {30, 2, 0}, 5.0f);
  torch.type = Light::Type::Spot;
  PointAt("Furnace", {10, 1, 0}, 6.0f);
  Light& far = PointAt("FarTorch", {50, 2, 0}, 5.0f);
  far.type = Light::Type::Spot;
  SceneLights lights;
  lights.Gather(W(), Vec3(0, 1.7f, -3));
  ASSERT_EQ(lights.Count(), 4);
  SceneLights::Packed packed;
  lights.Pack(0b1111, packed);
  EXPECT_EQ(packed.spots, 2);
  const float xs[] = {30, 50, 0, 10};  // the torches by reach, then the points by reach
  for (int i = 0; i < 4; ++i) EXPECT_EQ(packed.position[i].x, xs[i]) << i;
  lights.Pack(0b0110, packed);  // the far torch and the lamp
  EXPECT_EQ(packed.count, 2);
  EXPECT_EQ(packed.spots, 1);
  EXPECT_EQ(packed.position[0].x, 50.0f);
}

// A spot lights nothing outside its cone, so a box beside or behind the torch is shaded without it.
TEST_F(SceneLightsTest, ASpotReachesWhatItsConeTouches) {
  Light& torch = PointAt("Torch", {0, 0, 0}, 20.0f);
  torch.type = Light::Type::Spot;
  torch.spotAngle = 60.0f;  // 30 degrees each way about +z
  Light& floodlight = PointAt("Floodlight", {0, 0, 0}, 20.0f);
  floodlight.type = Light::Type::Spot;
  floodlight.spotAngle = 170.0f;
  SceneLights lights;
  lights.Gather(W(), Vec3(0, 0, -1));
  ASSERT_EQ(lights.Count(), 2);
  const float s = std::tan(29.0f * math::kDegToRad) * 10.0f, o = std::tan(31.0f * math::kDegToRad) * 10.0f;
  struct Case {
    const char* what;
    Vec3 min, max;
    uint32_t mask;  // bit 0 the torch, bit 1 the floodlight (the order gathered)
  };
  const Case cases[] = {
      {"on the axis ahead", {-0.1f, -0.1f, 9.9f}, {0.1f, 0.1f, 10.1f}, 0b11},
      {"just inside the edge", {s - 0.05f, -0.05f, 9.95f}, {s, 0.05f, 10.05f}, 0b11},
      {"just outside the edge", {o + 0.05f, -0.05f, 9.95f}, {o + 0.15f, 0.05f, 10.05f}, 0b10},
      {"level with the torch, to the side", {4, -0.5f, -0.5f}, {5, 0.5f, 0.5f}, 0b10},
      {"behind the torch (a cone near a half-space is taken as reaching all)", {-0.5f, -0.5f, -6}, {0.5f, 0.5f, -5}, 0b10},
      {"round the torch itself", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0b11},
      {"a long wall reaching into the cone from the side", {3, -1, 8}, {30, 1, 8.5f}, 0b11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lights.Reaching(c.min, c.max), c.mask);
  }
}

// The cone's rim eases in over the span between its two cosines, sent as a reciprocal: a spot with
// no softness has no span, and must not send the shader an infinity.
TEST_F(SceneLightsTest, ASpotsRimSpanIsSentAsAFiniteReciprocal) {
  const std::pair<float, bool> cases[] = {{0.0f, true}, {0.5f, false}, {1.0f, false}};
  for (const auto& [softness, hard] : cases) {
    SCOPED_TRACE(softness);
    Light& torch = PointAt("Torch", {0, 2, 0}, 5.0f);
    torch.type = Light::Type::Spot;
    torch.spotAngle = 60.0f;
    torch.spotSoftness = softness;
    SceneLights lights;
    lights.Gather(W(), Vec3(0, 1.7f, -3));
    SceneLights::Packed packed;
    lights.Pack(0b1, packed);
    ASSERT_EQ(packed.count, 1);
    EXPECT_TRUE(std::isfinite(packed.inner[0]));
    const float edge = std::cos(30.0f * math::kDegToRad), full = std::cos(30.0f * (1.0f - softness) * math::kDegToRad);
    EXPECT_FLOAT_EQ(packed.inner[0], hard ? 1e4f : 1.0f / (full - edge));
    W().Destroy(torch.Object());
    Step();
  }
}

TEST_F(SceneLightsTest, OnlyTheNearestEightAreKept) {
  for (int i = 0; i < 12; ++i) PointAt("Lamp", {static_cast<float>(i) * 10.0f, 2, 0}, 3.0f);
  SceneLights lights;
  lights.Gather(W(), Vec3(115, 2, 0));
  ASSERT_EQ(lights.Count(), SceneLights::kMax);
  SceneLights::Packed packed;
  lights.Pack(0xFF, packed);
  for (int i = 0; i < packed.count; ++i) EXPECT_GE(packed.position[i].x, 40.0f) << i;
}

}  // namespace
}  // namespace engine
