// The tools and the treasure in real frames of the level at night, from 3 m or in the hand: the
// finished assembly station with the detector it made, the detector in the hand with its panel,
// a dug pit, the revolver showing its bullets, the golden statue in the opened chest, and the
// win banner. With BAZU_SHOTS set to a folder the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include "engine/physics/CharacterMover.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"
#include "game/tools/TerrainDigSystem.h"
#include "game/tools/TreasureBox.h"
#include "game/tools/TreasureSpawner.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class ToolShots : public testing::LevelWindowTest {
 protected:
  game::PlayerController& Player() { return *game::PlayerController::Instance(); }
  // Puts the player `metres` from `target` (on the side of `from`) looking at it.
  void StandLookingAt(const Vec3& target, Vec3 from, float metres) {
    from.y = 0;
    const Vec3 dir = glm::normalize(from);
    CharacterMover* mover = Player().characterController.Get();
    mover->SetEnabled(false);
    Vec3 feet = target + dir * metres;
    feet.y = target.y;
    Player().GetTransform().SetPosition(feet + Vec3(0, 0.05f, 0));
    mover->SetEnabled(true);
    Run(2);
    const Vec3 eye = Camera::Main(W())->GetTransform().Position();
    const Vec3 d = target - eye;
    game::JoystickRight& pad = *Player().joystickRight;
    pad.rotX = std::atan2(d.x, d.z) * math::kRadToDeg;
    pad.rotY = -std::atan2(d.y, glm::length(Vec2(d.x, d.z))) * math::kRadToDeg;
  }
  void Take(const char* name) {
    SceneObject* o = W().Find(name);
    ASSERT_NE(o, nullptr) << name;
    game::PickupSystem::Instance()->Pickup(*o);
  }
  game::AssemblyTrigger& Station() { return *W().FindObjectOfType<game::AssemblyTrigger>(); }
};

TEST_F(ToolShots, TheFinishedStationShowsTheDetectorItMadeOnItsBench) {
  for (const auto& part : game::AssemblyTrigger::kParts)
    for (int i = 0; i < part.needed; ++i) Station().HandleItem(part.kind);
  ASSERT_TRUE(Station().isFinalized);
  SceneObject* detector = W().Find("MetalDetector");
  ASSERT_NE(detector, nullptr);
  StandLookingAt(detector->GetTransform().Position(), Station().GetTransform().Forward(), 3.0f);
  const Picture with = Shot("assembly_station", 30);
  const auto f = Difference(*detector, with, Without(*detector));
  EXPECT_GT(f.pixels, 150) << "the detector on the bench reads at 3 m";
}

TEST_F(ToolShots, TheDetectorInTheHandShowsItsPanelAndItsScreen) {
  for (const auto& part : game::AssemblyTrigger::kParts)
    for (int i = 0; i < part.needed; ++i) Station().HandleItem(part.kind);
  Run(2);
  Take("MetalDetector");
  SceneObject& treasure = *game::TreasureSpawner::Instance()->treasureObject;
  StandLookingAt(treasure.GetTransform().Position(), {1, 0, 0}, 2.5f);
  const Picture with = Shot("detector_in_hand", 90);
  EXPECT_GT(PanelGroup::StateAt(*W().Find("DetectorSignal")).alpha, 0.9f);
  SceneObject& held = *game::PickupSystem::Instance()->GetCarriedObject();
  EXPECT_GT(Difference(held, with, Without(held)).pixels, 400) << "the detector in the hand";
}

TEST_F(ToolShots, FiveDigsLeaveAPitThatCanBeSeen) {
  const Vec3 at(1.5f, 2.0f, 13.5f);  // open ground north of the yard
  StandLookingAt(at, {0, 0, -1}, 3.0f);
  const Picture before = Run(10);
  game::TerrainDigSystem* digging = game::TerrainDigSystem::Instance();
  for (int i = 0; i < 5; ++i) digging->DigAt(at - Vec3(0, 0.25f * static_cast<float>(i), 0));
  const Picture after = Shot("dug_pit", 10);
  int changed = 0;
  for (int y = 0; y < after.height; y += 2)
    for (int x = 0; x < after.width; x += 2)
      if (glm::length(ColourAt(after, Vec2(x, y), 0) - ColourAt(before, Vec2(x, y), 0)) > 0.05f) ++changed;
  EXPECT_GT(changed, after.width * after.height / 4 / 50) << "the pit changes a fiftieth of the view";
}

TEST_F(ToolShots, TheRevolverInTheHandShowsItsBullets) {
  Take("Revolver");
  const Picture with = Shot("revolver_in_hand", 30);
  SceneObject& bullet = W().Find("Revolver")->GetTransform().Find("Gun/Bullet1")->Object();
  EXPECT_GT(Difference(bullet, with, Without(bullet)).pixels, 4) << "a bullet in the cylinder";
  EXPECT_TRUE(game::GameStatusManager::Instance()->ammoPanel->ActiveSelf());
}

TEST_F(ToolShots, TheGoldenStatueGlintsInTheOpenedChest) {
  SceneObject& treasure = *game::TreasureSpawner::Instance()->treasureObject;
  // Dug out, as the digging leaves it, and opened.
  game::TerrainDigSystem* digging = game::TerrainDigSystem::Instance();
  const Vec3 spot = treasure.GetTransform().Position();
  for (int i = 0; i < 5; ++i) digging->DigAt(spot + Vec3(0, 0.5f - 0.2f * static_cast<float>(i), 0.6f));
  W().FindObjectOfType<game::TreasureBox>()->Interact();
  SceneObject* statue = W().Find("BazuBazuGolden");
  ASSERT_NE(statue, nullptr);
  StandLookingAt(statue->GetTransform().Position(), {0, 0, 1}, 2.6f);
  const Picture with = Shot("golden_statue", 90);
  const auto f = Difference(*statue, with, Without(*statue));
  EXPECT_GT(f.pixels, 60) << "the statue at 3 m";
  const Vec3 gold = ColourAt(with, (f.lo + f.hi) * 0.5f, 1);
  EXPECT_GT(gold.r, gold.b + 0.15f) << "and it is gold";
}

TEST_F(ToolShots, TheWinBannerShowsOverTheView) {
  game::GameStatusManager::Instance()->FinishGame();
  Shot("win_banner", 40);
  EXPECT_GT(W().Find("WinBanner")->GetComponent<Image>()->colour.w, 0.5f);
}

}  // namespace
}  // namespace engine
