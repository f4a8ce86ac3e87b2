// Bazu Bazu in real frames of the level at night, seen from the player's porch: a tall, thin
// figure whose pale face reads in the fog at 3 m and at 10 m, the jumpscare that fills the
// view with it, and the body lying as a ragdoll after a shot. With BAZU_SHOTS set to a folder
// the frames are also written there as PNGs, to be looked at.
#include <gtest/gtest.h>

#include "content/meshes/MonsterModel.h"
#include "engine/render/Camera.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class MonsterShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    LevelWindowTest::SetUp();
    if (HasFatalFailure()) return;
    monster = W().FindObjectOfType<game::BazuBazuAI>();
    player = game::PlayerController::Instance();
    ASSERT_TRUE(monster && player);
  }
  // The monster `metres` ahead of the player (who looks north), facing them.
  void StandAhead(float metres) {
    const Vec3 at = player->GetTransform().Position() + Vec3(0, 0, metres);
    monster->agent->Warp(at);
    monster->GetTransform().SetRotation(math::FromEuler({0, 180, 0}));
  }
  // The pixels the monster changes, within the screen box round its meshes (the hand and the
  // interface stay out).
  Footprint Body(const Picture& with) { return Difference(monster->Object(), with, Without(monster->Object())); }
  Vec2 MaskOnScreen() const {
    const Vec3 mask = monster->GetTransform().Find(content::meshes::kMonsterMaskPath)->Position();
    const auto s = Camera::Main(const_cast<World&>(*world_))->WorldToScreenPoint(mask);
    return s ? Vec2(*s) : Vec2(-1);
  }

  game::BazuBazuAI* monster = nullptr;
  game::PlayerController* player = nullptr;
};

TEST_F(MonsterShots, ATallThinFigureWithAPaleFaceInTheFogNearAndFar) {
  for (float metres : {3.0f, 10.0f}) {
    SCOPED_TRACE(metres);
    StandAhead(metres);
    const Picture with = Shot(metres < 5 ? "monster-3m" : "monster-10m", 3), without = Without(monster->Object());
    const Footprint body = Difference(monster->Object(), with, without);
    ASSERT_GT(body.pixels, 20);
    // Much taller than wide, standing.
    EXPECT_GT(body.Height(), 2.0f * body.Width());
    // The face is the palest thing about it: it glows out of the dark.
    const Vec2 face = MaskOnScreen();
    ASSERT_GE(face.x, 0);
    const float faceLight = Luminance(ColourAt(with, face, 1));
    EXPECT_GT(faceLight, 0.35f);
    EXPECT_GT(faceLight, Luminance(ColourAt(without, face, 1)) + 0.25f);
    const Vec2 chest = face + Vec2(0, body.Height() * 0.3f);
    EXPECT_GT(faceLight, Luminance(ColourAt(with, chest, 1)) + 0.2f);
  }
}

TEST_F(MonsterShots, TheJumpscareFillsTheViewWithItsFace) {
  StandAhead(3.0f);
  monster->SetPassive(false);
  for (int i = 0; i < 120 && monster->state != game::BazuBazuAI::AIState::Stunned; ++i) Run(1);
  ASSERT_EQ(monster->state, game::BazuBazuAI::AIState::Stunned) << "no catch";
  const Picture scare = Shot("jumpscare", 24);  // 0.4 s into it, before the blood
  const Vec2 face = MaskOnScreen();
  // Turned to the monster, the face is high in the middle of the picture, big and pale.
  ASSERT_GE(face.x, 0);
  EXPECT_NEAR(face.x, kWidth * 0.5f, kWidth * 0.2f);
  EXPECT_LT(face.y, kHeight * 0.5f);
  int pale = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Luminance(ColourAt(scare, Vec2(x, y), 0)) > 0.45f) ++pale;
  EXPECT_GT(pale, kWidth * kHeight / 100) << "a face that fills a part of the view";
}

TEST_F(MonsterShots, ShotDownItLiesOnTheGround) {
  StandAhead(4.0f);
  monster->Stun();
  const Picture down = Shot("ragdoll", 90);
  const Footprint body = Body(down);
  ASSERT_GT(body.pixels, 20);
  // Fallen: low in the view and no longer standing tall.
  EXPECT_LT(body.Height(), 1.2f * body.Width());
  EXPECT_GT(body.lo.y, kHeight * 0.4f);
}

}  // namespace
}  // namespace engine
