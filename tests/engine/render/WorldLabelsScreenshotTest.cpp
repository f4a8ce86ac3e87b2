// The floating counter panels of the level in real frames: a panel behind the farmhouse's walls
// is not seen through them and shows again once the player has it in view, and the panel of a
// counter the player stands right at fades away instead of covering the controls. With
// BAZU_SHOTS set to a folder the frames are also written there as PNGs, to be looked at.
#include <gtest/gtest.h>

#include <cmath>

#include "content/level/LevelMap.h"
#include "content/level/MonsterWake.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/PanelSightline.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {
using content::LevelMap;

class WorldLabelShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    LevelWindowTest::SetUp();
    player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    if (auto* wake = W().FindObjectOfType<content::MonsterWake>()) wake->graceSeconds = 1e6f;
  }
  void Place(const Vec3& feet) {
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(feet + Vec3(0, 0.05f, 0));
    mover->SetEnabled(true);
    Run(2);
  }
  void LookAt(const Vec3& target) {
    const Vec3 d = target - Camera::Main(W())->GetTransform().Position();
    player->joystickRight->rotX = std::atan2(d.x, d.z) * math::kRadToDeg;
    player->joystickRight->rotY = -std::atan2(d.y, glm::length(Vec2(d.x, d.z))) * math::kRadToDeg;
  }
  // On the ground `metres` from the panel on the side of `towards`, looking at it.
  void StandBefore(const SceneObject& panel, const Vec2& towards, float metres) {
    const Vec3 at = panel.GetTransform().Position();
    const Vec2 from = Vec2(at.x, at.z) + glm::normalize(towards - Vec2(at.x, at.z)) * metres;
    Place({from.x, LevelMap::kGroundHeight + 0.1f, from.y});
    LookAt(at);
  }
  // The pixels a panel adds to the frame (the frame with it against the frame without it).
  int PanelPixels(SceneObject& panel, const char* shot) {
    const Picture with = Shot(shot, 20);
    const Picture without = Without(panel);
    const Canvas& canvas = *panel.GetComponent<Canvas>();
    Vec2 lo(1e9f), hi(-1e9f);
    const Vec2 size = canvas.Size();
    for (const Vec2 corner : {Vec2{0}, Vec2{size.x, 0}, size, Vec2{0, size.y}})
      if (const auto s = Camera::Main(W())->WorldToScreenPoint(canvas.WorldPoint(corner))) {
        lo = glm::min(lo, Vec2(*s));
        hi = glm::max(hi, Vec2(*s));
      }
    int pixels = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(with.height, int(hi.y) + 1); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(with.width, int(hi.x) + 1); ++x) {
        const Vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (glm::length(ColourAt(with, p, 0) - ColourAt(without, p, 0)) > 0.06f) ++pixels;
      }
    return pixels;
  }
  // Where a player turns to the television beside the dough roller.
  void FacingTheTelevision() {
    const Vec2 at = LevelMap::At("Television") - Vec2(2.6f, 0);
    Place({at.x, LevelMap::kGroundHeight + 0.1f, at.y});
    player->joystickRight->rotX = 90;
    player->joystickRight->rotY = 0;
  }
  SceneObject& AssemblyPanel() { return W().FindObjectOfType<game::AssemblyTrigger>()->ingredientManager->Object(); }
  SceneObject& TruckPanel() { return W().FindObjectOfType<game::PickupBedTrigger>()->ingredientManager->Object(); }
  SceneObject& RollerPanel() { return W().FindObjectOfType<game::DoughRollerSequence>()->ingredientManager->Object(); }

  game::PlayerController* player = nullptr;
};

TEST_F(WorldLabelShots, APanelBehindWallsIsHiddenAndShowsOnceInView) {
  for (const bool shed : {true, false}) {
    SCOPED_TRACE(shed ? "the shed's panel from the kitchen" : "the truck's panel from the television");
    SceneObject& panel = shed ? AssemblyPanel() : TruckPanel();
    if (shed) {
      Place({0.0f, LevelMap::kGroundHeight + 0.1f, -7.6f});  // looking west, the shed 22 m off
      LookAt({-2.6f, LevelMap::kGroundHeight + 0.9f, -11.2f});
    } else {
      FacingTheTelevision();  // the truck outside beyond the east wall, at the left of the view
    }
    EXPECT_LT(PanelPixels(panel, shed ? "labels-shed-behind-wall" : "labels-truck-behind-wall"), 5);
    // The panel is in the frame: without its look it would be drawn over the wall.
    auto& sight = *panel.GetComponent<game::PanelSightline>();
    sight.SetEnabled(false);
    panel.GetComponent<PanelGroup>()->alpha = 1;
    EXPECT_GT(PanelPixels(panel, shed ? "labels-shed-through-wall" : "labels-truck-through-wall"), 20);
    sight.SetEnabled(true);
  }
  // Outside before the truck its panel shows.
  StandBefore(TruckPanel(), LevelMap::At("TruckStop") + Vec2(0, -8), 3.0f);
  EXPECT_GT(PanelPixels(TruckPanel(), "labels-truck-in-view"), 30);
}

TEST_F(WorldLabelShots, APanelRightAtTheEyeFadesAway) {
  // Turned to the television the dough roller's panel is a hand's breadth from the eye.
  FacingTheTelevision();
  SceneObject& panel = RollerPanel();
  EXPECT_LT(PanelPixels(panel, "labels-roller-at-eye"), 5);
  Canvas& canvas = *panel.GetComponent<Canvas>();
  const float start = canvas.nearFadeStart, end = canvas.nearFadeEnd;
  canvas.nearFadeStart = canvas.nearFadeEnd = 0;
  EXPECT_GT(PanelPixels(panel, "labels-roller-at-eye-unfaded"), 2000) << "it would cover the move pad";
  canvas.nearFadeStart = start, canvas.nearFadeEnd = end;
  // From two metres across the kitchen it reads whole.
  StandBefore(panel, {0.0f, -7.6f}, 2.0f);
  EXPECT_GT(PanelPixels(panel, "labels-roller-2m"), 300);
}

}  // namespace
}  // namespace engine
