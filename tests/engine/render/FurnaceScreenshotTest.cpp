// The stone furnace at night in real frames, from where a player stands before it: its mouth opens
// into a hollow sooty chamber, dark while the fire is out; lit, the flames and embers glow in it,
// and a rolled dough laid inside is seen baking there, then the pide it became. With BAZU_SHOTS
// set to a folder the frames are also written there as PNGs, to be looked at.
#include <gtest/gtest.h>

#include <cmath>

#include "content/meshes/StationMeshes.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/ParticleEffect.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/FurnaceController.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {
using F = content::meshes::FurnaceShape;

class FurnaceShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    LevelWindowTest::SetUp();
    player = game::PlayerController::Instance();
    oven = game::FurnaceController::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(oven, nullptr);
  }
  const Transform& Oven() const { return oven->GetTransform(); }
  // The player `metres` before the mouth, looking into the chamber.
  void StandBefore(float metres) {
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(Oven().Position() + Oven().Forward() * (F::kMouthZ + metres) + Vec3(0, 0.1f, 0));
    mover->SetEnabled(true);
    Run(2);
    LookAt(Oven().TransformPoint({0, 0.95f, 0.4f}));
  }
  void LookAt(const Vec3& target) {
    const Vec3 d = target - Camera::Main(W())->GetTransform().Position();
    player->joystickRight->rotX = std::atan2(d.x, d.z) * math::kRadToDeg;
    player->joystickRight->rotY = -std::atan2(d.y, glm::length(Vec2(d.x, d.z))) * math::kRadToDeg;
  }
  // Where the fire burns in the chamber, on screen: its embers and the flames over them.
  Rect2D FireBox() {
    const Vec3 fire = content::meshes::kFireInFurnace, half = content::meshes::kEmbersSize * 0.5f;
    Vec2 lo(1e9f), hi(-1e9f);
    for (float x : {fire.x - half.x, fire.x + half.x})
      for (float y : {F::kHearthHeight, F::kHearthHeight + 0.3f})
        if (const auto s = Camera::Main(W())->WorldToScreenPoint(Oven().TransformPoint({x, y, fire.z + half.z}))) {
          lo = glm::min(lo, Vec2(*s));
          hi = glm::max(hi, Vec2(*s));
        }
    return Rect2D::FromCorners(lo, hi);
  }
  // The share of the box's pixels that are warm and bright: flame, embers or firelit soot.
  static float WarmShare(const Picture& p, const Rect2D& box) {
    int warm = 0, all = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(p.height, int(box.y + box.height)); ++y)
      for (int x = std::max(0, int(box.x)); x < std::min(p.width, int(box.x + box.width)); ++x) {
        const Vec3 c = ColourAt(p, {float(x), float(y)}, 0);
        ++all;
        if (c.r > 0.4f && c.r > 1.3f * c.b && Luminance(c) > 0.22f) ++warm;
      }
    return all > 0 ? float(warm) / float(all) : 0.0f;
  }
  // A rolled dough thrown in from before the ledge, the way a player lays it in.
  SceneObject& LayDoughIn() {
    StandBefore(1.85f - F::kMouthZ);
    LookAt(Oven().TransformPoint({0, F::kHearthHeight + 0.05f, 0.3f}));
    SceneObject* dough = W().Instantiate("RolledDough", player->GetTransform().Position() + Vec3(0, 0.5f, 0), math::Identity());
    EXPECT_NE(dough, nullptr);
    dough->GetComponent<game::DoughBakeTimer>()->requiredBakeTime = 1e6f;  // it bakes when told to
    game::PickupSystem::Instance()->Pickup(*dough);
    Run(30);
    game::PickupSystem::Instance()->Drop();
    Run(120);
    EXPECT_TRUE(dough->GetComponent<game::DoughBakeTimer>()->IsInFurnace());
    return *dough;
  }
  // The pixels `o` adds to the picture, with the fire's flickering flames and sparks held still;
  // only its drawing is left out, so it stays in the furnace's volume and bakes on.
  Footprint Seen(SceneObject& o, const char* name) {
    std::vector<ParticleEffect*> flames;
    oven->fireEffectObject->GetComponentsInChildren<ParticleEffect>(flames);
    std::vector<MeshRenderer*> looks;
    o.GetComponentsInChildren<MeshRenderer>(looks);
    for (ParticleEffect* e : flames) e->SetEnabled(false);
    const Picture with = Shot(name, 2);
    for (MeshRenderer* r : looks) r->SetEnabled(false);
    const Picture without = Run(1);
    for (MeshRenderer* r : looks) r->SetEnabled(true);
    for (ParticleEffect* e : flames) e->SetEnabled(true);
    return Difference(o, with, without);
  }

  game::PlayerController* player = nullptr;
  game::FurnaceController* oven = nullptr;
};

TEST_F(FurnaceShots, TheMouthIsDarkUntilTheFireBurnsInIt) {
  const float distances[] = {2.5f, 1.5f};
  for (float metres : distances) {
    SCOPED_TRACE(metres);
    StandBefore(metres);
    const Picture cold = Shot(metres > 2 ? "furnace-unlit-far" : "furnace-unlit-near", 10);
    EXPECT_LT(WarmShare(cold, FireBox()), 0.02f) << "a cold furnace's mouth is dark at night";
  }
  oven->StartFire();
  for (float metres : distances) {
    SCOPED_TRACE(metres);
    StandBefore(metres);
    const Picture burning = Shot(metres > 2 ? "furnace-burning-far" : "furnace-burning-near", 30);
    EXPECT_GT(WarmShare(burning, FireBox()), 0.4f) << "the fire is seen in the mouth: its flames and embers";
  }
}

TEST_F(FurnaceShots, TheDoughIsSeenBakingInsideAndThenThePide) {
  oven->StartFire();
  Ref<SceneObject> dough(&LayDoughIn());
  StandBefore(2.5f);
  const Footprint raw = Seen(*dough, "furnace-dough-in");
  const Vec3 laid = Oven().InverseTransformPoint(dough->GetTransform().Position());
  EXPECT_GT(raw.pixels, 150) << "the dough is seen on the chamber's floor, at " << laid.x << ", " << laid.z;
  dough->GetComponent<game::DoughBakeTimer>()->requiredBakeTime = 0.1f;
  Run(90);
  ASSERT_FALSE(dough) << "baked";
  SceneObject* pide = W().Find("Pide");
  ASSERT_NE(pide, nullptr);
  const Vec3 at = Oven().InverseTransformPoint(pide->GetTransform().Position());
  EXPECT_LT(at.z, F::kMouthZ) << "still in the chamber";
  StandBefore(2.5f);
  EXPECT_GT(Seen(*pide, "furnace-pide-in").pixels, 150) << "the pide is seen where the dough baked";
}

}  // namespace
}  // namespace engine
