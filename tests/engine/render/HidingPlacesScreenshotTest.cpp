// The wardrobe in the farmhouse and the shelter at the truck stop in real frames of the level at
// night, from 3 m: the wardrobe tall and narrow with its doors shut, wider with them swung open;
// the shelter under its roof from the house's side and its back wall from the road. With
// BAZU_SHOTS set to a folder the frames are also written there as PNGs, to be looked at.
#include <gtest/gtest.h>

#include "content/meshes/WardrobeModel.h"
#include "engine/physics/CharacterMover.h"
#include "game/delivery/TruckDoorController.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class HidingPlacesShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    LevelWindowTest::SetUp();
    if (HasFatalFailure()) return;
    player = game::PlayerController::Instance();
    wardrobe = W().Find("Wardrobe");
    shelter = W().Find("Shelter");
    ASSERT_TRUE(player && wardrobe && shelter);
  }
  // The player at a point of `model`'s own space (on its ground), looking at `target` of it.
  void LookAt(const SceneObject& model, const Vec3& from, const Vec3& target, float pitch) {
    const Vec3 at = model.GetTransform().TransformPoint(from), aim = model.GetTransform().TransformPoint(target);
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(at + Vec3(0, 0.05f, 0));
    mover->SetEnabled(true);
    player->joystickRight->rotX = std::atan2(aim.x - at.x, aim.z - at.z) * math::kRadToDeg;
    player->joystickRight->rotY = pitch;
  }
  static float MeanLuminance(const Picture& with, const Picture& without, const Footprint& f) {
    float sum = 0;
    int n = 0;
    for (int y = static_cast<int>(f.lo.y); y <= static_cast<int>(f.hi.y); ++y)
      for (int x = static_cast<int>(f.lo.x); x <= static_cast<int>(f.hi.x); ++x) {
        const Vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (glm::length(ColourAt(with, p, 0) - ColourAt(without, p, 0)) < 0.04f) continue;
        sum += Luminance(ColourAt(with, p, 0));
        ++n;
      }
    return n ? sum / static_cast<float>(n) : 0.0f;
  }

  game::PlayerController* player = nullptr;
  SceneObject* wardrobe = nullptr;
  SceneObject* shelter = nullptr;
};

TEST_F(HidingPlacesShots, TheWardrobeStandsTallAndDarkAndOpensWide) {
  const float doors = content::meshes::WardrobeShape::kDepth * 0.5f;
  LookAt(*wardrobe, {0.4f, 0, doors + 3.0f}, {0, 1.1f, 0}, 8);
  const Picture shut = Shot("wardrobe-shut", 4);
  const Footprint closed = Difference(*wardrobe, shut, Without(*wardrobe));
  ASSERT_GT(closed.pixels, 200);
  EXPECT_GT(closed.Height(), 1.3f * closed.Width()) << "a tall cupboard";
  const float wood = MeanLuminance(shut, Without(*wardrobe), closed);
  EXPECT_GT(wood, 0.03f) << "lost in the dark";
  EXPECT_LT(wood, 0.35f) << "dark wood";

  wardrobe->GetComponent<game::TruckDoorController>()->Interact();
  const Picture open = Shot("wardrobe-open", 50);
  const Footprint opened = Difference(*wardrobe, open, Without(*wardrobe));
  EXPECT_GT(opened.Width(), 1.25f * closed.Width()) << "the doors stand out to either side";
}

TEST_F(HidingPlacesShots, TheShelterShowsItsPostsRoofAndWall) {
  // From the house's side and off to one end, where the roof's slant shows, and from the road.
  struct View {
    const char* name;
    Vec3 from;
  };
  for (View v : {View{"shelter", {2.6f, 0, 3.8f}}, View{"shelter-from-road", {-1.0f, 0, -4.2f}}}) {
    SCOPED_TRACE(v.name);
    LookAt(*shelter, v.from, {0, 1.4f, 0}, 2);
    const Picture with = Shot(v.name, 4);
    const Picture without = Without(*shelter);
    const Footprint f = Difference(*shelter, with, without);
    ASSERT_GT(f.pixels, 500);
    EXPECT_GT(MeanLuminance(with, without, f), 0.03f) << "lost in the dark";
  }
}

}  // namespace
}  // namespace engine
