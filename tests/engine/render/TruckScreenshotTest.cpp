// The delivery truck in real frames at night, out on its road north of the yard, seen from 3 m
// off its front corner as a player stepping aside would see it: its headlamps glow and light the
// road ahead of it through the fog, and the truck itself stands out from the dark. With
// BAZU_SHOTS set to a folder the frame is also written there as a PNG, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/level/LevelMap.h"
#include "content/level/MonsterWake.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Light.h"
#include "game/delivery/PathCarController.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class TruckShots : public testing::LevelWindowTest {
 protected:
  Vec2 OnScreen(const Vec3& at) {
    const auto s = Camera::Main(W())->WorldToScreenPoint(at);
    return s ? Vec2(*s) : Vec2(-1);
  }
};

TEST_F(TruckShots, OnTheRoadAtNightItsHeadlampsLightTheWayAhead) {
  if (auto* wake = W().FindObjectOfType<content::MonsterWake>()) wake->graceSeconds = 1e6f;
  auto* truck = W().FindObjectOfType<game::PathCarController>();
  auto* player = game::PlayerController::Instance();
  ASSERT_TRUE(truck && player);
  // Out of the yard at speed, and held there for the picture.
  const Vec2 stop = content::LevelMap::At("TruckStop");
  for (int i = 0; i < 20 * 60 && truck->GetTransform().Position().z < stop.y + 8; ++i) Run(1);
  ASSERT_GT(truck->GetTransform().Position().z, stop.y + 8);
  truck->StopAllSequences();
  const Transform& t = truck->GetTransform();

  // Off its left front corner, 3 m from it, looking back at the truck.
  const Vec3 eyeAt = t.TransformPoint({-3.6f, 0, 4.6f});
  auto* mover = player->Object().GetComponent<CharacterMover>();
  mover->SetEnabled(false);
  player->GetTransform().SetPosition(eyeAt + Vec3(0, 0.1f, 0));
  mover->SetEnabled(true);
  const Vec3 look = t.TransformPoint({0.4f, 0, 2.4f}) - eyeAt;
  player->joystickRight->rotX = std::atan2(look.x, look.z) * math::kRadToDeg;
  player->joystickRight->rotY = 15.0f;
  const Picture lit = Shot("truck-road-night", 30);

  std::vector<Light*> beams;
  for (Transform* child : t.Children())
    if (child->Object().Name() == "Beam") beams.push_back(child->Object().GetComponent<Light>());
  ASSERT_EQ(beams.size(), 2u);
  for (Light* beam : beams) beam->SetEnabled(false);
  const Picture dark = Run(2);
  for (Light* beam : beams) beam->SetEnabled(true);

  // The road ahead of the bumper, where it is in view, takes their light.
  int seen = 0;
  float brightest = 0;
  for (float ahead = 2; ahead <= 8; ahead += 1) {
    const Vec2 road = OnScreen(t.TransformPoint({0.3f, 0.02f, 2.75f + ahead}));
    if (road.x < 4 || road.y < 4 || road.x > lit.width - 5 || road.y > lit.height - 5) continue;
    ++seen;
    brightest = std::max(brightest, Luminance(ColourAt(lit, road, 4)) - Luminance(ColourAt(dark, road, 4)));
  }
  EXPECT_GE(seen, 2) << "the road ahead is in the picture";
  EXPECT_GT(brightest, 0.05f) << "and lit by the headlamps";
  const Transform* lamp = t.Find("HeadlampLeft");
  ASSERT_NE(lamp, nullptr);
  EXPECT_GT(Luminance(ColourAt(lit, OnScreen(lamp->Position()), 1)), 0.6f);
  EXPECT_GT(Difference(truck->Object(), lit, Without(truck->Object())).pixels, 15000) << "the truck fills the view";
}

}  // namespace
}  // namespace engine
