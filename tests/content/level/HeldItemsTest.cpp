// What the player carries sits low on the left of the view, small, in front of the near plane
// and clear of the flashlight hand on the right; the egg keeps its shape in the hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "game/interaction/PickupSystem.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

// A box in the camera's own space (x right, y up, z ahead).
struct ViewBox {
  Vec3 lo{1e9f}, hi{-1e9f};
  bool Overlaps(const ViewBox& o) const { return glm::all(glm::lessThan(lo, o.hi)) && glm::all(glm::lessThan(o.lo, hi)); }
};

class HeldItemsTest : public testing::LevelFixture {
 protected:
  Camera& Eye() { return *W().Find("PlayerCamera")->GetComponent<Camera>(); }
  ViewBox InView(const SceneObject& o) {
    std::vector<MeshRenderer*> renderers;
    o.GetComponentsInChildren<MeshRenderer>(renderers);
    ViewBox box;
    for (const MeshRenderer* r : renderers) {
      const Vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
        const Vec3 p = Eye().GetTransform().InverseTransformPoint(r->GetTransform().TransformPoint(local));
        box.lo = glm::min(box.lo, p);
        box.hi = glm::max(box.hi, p);
      }
    }
    return box;
  }
  // The part of the screen the box covers, in the camera's normalised screen (-1..1 each way).
  Vec4 OnScreen(const ViewBox& b) {
    const float ty = std::tan(Eye().fieldOfView * 0.5f * math::kDegToRad), tx = ty * Eye().Aspect();
    const float z = std::max(b.lo.z, 0.001f);  // the nearest face spreads widest
    return {std::max(b.lo.x / z / tx, -1.0f), std::max(b.lo.y / z / ty, -1.0f), std::min(b.hi.x / z / tx, 1.0f),
            std::min(b.hi.y / z / ty, 1.0f)};
  }
};

TEST_F(HeldItemsTest, ItemsMadeAgainShareOneMeshThatNothingChanges) {
  for (const char* name : {"Flour", "Egg", "Wood", "Money", "BrokenEgg", "Whisk", "Roller", "Pide"}) {
    SCOPED_TRACE(name);
    SceneObject* first = W().Instantiate(name, Position() + Vec3(0, 0.5f, 1), math::Identity());
    SceneObject* second = W().Instantiate(name, Position() + Vec3(1, 0.5f, 1), math::Identity());
    ASSERT_TRUE(first && second);
    const MeshRenderer* a = first->GetComponent<MeshRenderer>();
    const MeshRenderer* b = second->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b && a->mesh);
    EXPECT_EQ(a->mesh, b->mesh);  // a hen's egg laid builds no mesh; the renderer draws them in one call
    const uint64_t version = a->mesh->Version();
    const Vec3 lo = a->mesh->BoundsMin(), hi = a->mesh->BoundsMax();
    StepSeconds(0.5f);
    W().Destroy(*first);
    StepSeconds(0.1f);
    EXPECT_EQ(b->mesh->Version(), version);
    EXPECT_EQ(b->mesh->BoundsMin(), lo);
    EXPECT_EQ(b->mesh->BoundsMax(), hi);
  }
}

TEST_F(HeldItemsTest, ACarriedItemSitsLowOnTheLeftSmallAndClearOfTheHandAndTheNearPlane) {
  SceneObject* hand = W().Find("Hand");
  ASSERT_NE(hand, nullptr);
  for (const char* name : {"Flour", "Egg", "Wood"}) {
    SCOPED_TRACE(name);
    SceneObject* item = W().Instantiate(name, Position() + Vec3(0, 0.5f, 1), math::Identity());
    ASSERT_NE(item, nullptr);
    game::PickupSystem::Instance()->Pickup(*item);
    StepSeconds(0.5f);  // past the hand's grab
    const ViewBox held = InView(*item);
    EXPECT_GT(held.lo.z, Eye().nearClip * 4) << "too near the eye";
    EXPECT_FALSE(held.Overlaps(InView(*hand))) << "goes through the hand";
    const Vec4 s = OnScreen(held);
    EXPECT_LT((s.z - s.x) * (s.w - s.y) / 4.0f, 0.08f) << "covers too much of the screen";
    EXPECT_LT((s.x + s.z) * 0.5f, -0.1f) << "not on the left";
    EXPECT_LT((s.y + s.w) * 0.5f, -0.3f) << "not low in the view";
  }
}

TEST_F(HeldItemsTest, TheEggKeepsItsShapeInTheHand) {
  SceneObject* egg = W().Instantiate("Egg", Position() + Vec3(0, 0.5f, 1), math::Identity());
  ASSERT_NE(egg, nullptr);
  const Vec3 lying = egg->GetTransform().LossyScale();
  game::PickupSystem::Instance()->Pickup(*egg);
  Step();
  const Vec3 held = egg->GetTransform().LossyScale();
  EXPECT_NEAR(held.y / held.x, lying.y / lying.x, 0.01f);
  EXPECT_GT(held.y / held.x, 1.2f);
}

}  // namespace
}  // namespace content
