// A floating panel hides while something fixed stands between it and the camera, and comes back
// once the line is clear; what moves, the panel's own station and the viewer do not hide it.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "game/kitchen/PanelSightline.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {
using engine::Vec3;

// Puts boxes between the main camera and a world-space panel, steps the world and checks whether
// the panel hides. Two values are read: InSight() is the verdict of the latest look, and the alpha
// of the PanelGroup follows it over several frames. Because of that lag, tests wait for the
// verdict first and for the fade after it. The panel hangs under a station and a blocker can be
// given a parent, which lets the tests tell foreign objects from those belonging to the station or
// the viewer.
class PanelSightlineTest : public engine::testing::WorldTest {
 protected:
  // The camera at the origin looking along +z, and a 0.72 m wide panel 5 m before it over a station.
  PanelSightlineTest() {
    Make("Camera").AddComponent<engine::Camera>();
    station = &Make("Station");
    station->GetTransform().SetPosition({0, 0, 5});
    engine::SceneObject& panel = Make("Counters", &station->GetTransform());
    engine::Canvas& canvas = panel.AddComponent<engine::Canvas>();
    canvas.mode = engine::CanvasMode::World;
    canvas.worldSize = {300, 76};
    // Canvas units times this give metres: 300 x 0.0024 = 0.72 m wide and 76 x 0.0024 = about 0.18
    // m high.
    canvas.worldUnitSize = 0.0024f;
    sight = &panel.AddComponent<PanelSightline>();
  }
  // A box of `size` at `at` under `parent` (the scene's root when null).
  engine::SceneObject& Box(const Vec3& at, const Vec3& size, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = Make("Box", parent);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  // The fixture adds no PanelGroup itself; this relies on the panel having one once PanelSightline
  // is on it.
  float Alpha() { return sight->Object().GetComponent<engine::PanelGroup>()->alpha; }

  engine::SceneObject* station = nullptr;
  PanelSightline* sight = nullptr;
};

// All cases share one panel, so each must end with it fully visible again before the next begins.
TEST_F(PanelSightlineTest, OnlyFixedThingsBetweenTheCameraAndThePanelHideIt) {
  enum Blocker { Nothing, Wall, KinematicDoor, LooseBox, Trigger, StationsOwnBox, ViewersBody, ThinPost };
  struct Case {
    const char* what;
    Blocker blocker;
    bool hidden;
  };
  const Case cases[] = {
      {"an open view", Nothing, false},
      {"a wall", Wall, true},
      {"a closed door that moves by script", KinematicDoor, true},
      {"a loose box that falls and rolls", LooseBox, false},
      {"a trigger volume", Trigger, false},
      {"the station's own collider", StationsOwnBox, false},
      {"the viewer's own body", ViewersBody, false},
      {"a post hiding only the panel's middle", ThinPost, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject* added = nullptr;
    switch (c.blocker) {
      case Nothing: break;
      case Wall: added = &Box({0, 0, 2.5f}, {4, 4, 0.2f}); break;
      case KinematicDoor:
        added = &Box({0, 0, 2.5f}, {4, 4, 0.2f});
        // A kinematic body counts as fixed although it has a RigidBody; having a body is not
        // enough to be ignored.
        added->AddComponent<engine::RigidBody>().SetKinematic(true);
        break;
      case LooseBox:
        added = &Box({0, 0, 2.5f}, {4, 4, 0.2f});
        // Without gravity the box stays in the line for the whole second. If it fell, the panel
        // would be visible for the wrong reason.
        added->AddComponent<engine::RigidBody>().SetUseGravity(false);
        break;
      case Trigger:
        added = &Box({0, 0, 2.5f}, {4, 4, 0.2f});
        added->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        break;
      // At z 4.5 it stands in front of the panel at z 5 and would cover it; only its place under
      // the station exempts it.
      case StationsOwnBox: added = &Box({0, 0, 4.5f}, {4, 4, 0.2f}, &station->GetTransform()); break;
      case ViewersBody: {
        engine::Camera* camera = engine::Camera::Main(W());
        added = &Box({0, 0, 0.3f}, {4, 4, 0.2f}, &camera->GetTransform());
        break;
      }
      // Seen from the origin, a post 0.1 m wide at half the distance covers about 0.2 m of the
      // panel's 0.72 m, so both sides stay in view. Testing the middle alone would wrongly hide
      // it.
      case ThinPost: added = &Box({0, 0, 2.5f}, {0.1f, 4, 0.2f}); break;
    }
    // One second leaves time for a look and for the complete fade, so alpha can be compared with
    // its end value.
    StepSeconds(1.0f);
    EXPECT_EQ(sight->InSight(), !c.hidden);
    EXPECT_FLOAT_EQ(Alpha(), c.hidden ? 0.0f : 1.0f);
    if (added) added->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_TRUE(sight->InSight()) << "the blocker is gone";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  }
}

TEST_F(PanelSightlineTest, FadesOutBehindAWallAndBackInOnceInView) {
  StepSeconds(0.5f);
  ASSERT_FLOAT_EQ(Alpha(), 1.0f);
  engine::SceneObject& wall = Box({0, 0, 2.5f}, {4, 4, 0.2f});
  ASSERT_TRUE(StepUntil([&] { return !sight->InSight(); }, 1.0f)) << "a look finds the wall";
  // One frame after the verdict the fade must be under way but not finished, which is what the two
  // bounds check.
  Step();
  EXPECT_GT(Alpha(), 0.0f) << "it fades rather than vanishing at once";
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_TRUE(StepUntil([&] { return Alpha() == 0.0f; }, 1.0f));

  // The camera steps out beside the wall: the panel is seen again.
  engine::Camera::Main(W())->GetTransform().SetPosition({3, 0, 2.5f});
  // The wall ends at x 2, so a camera at x 3 has a clear line to the panel, leading away from the
  // wall.
  ASSERT_TRUE(StepUntil([&] { return sight->InSight(); }, 1.0f));
  EXPECT_TRUE(StepUntil([&] { return Alpha() == 1.0f; }, 1.0f));
  EXPECT_TRUE(wall.ActiveSelf()) << "the wall still stands; only the view moved";
}

// The wall is there before the first step, so the first look must set alpha straight to 0; a fade
// from 1 would still show the panel after this frame.
TEST_F(PanelSightlineTest, ABlockedPanelIsHiddenFromItsFirstFrame) {
  Box({0, 0, 2.5f}, {4, 4, 0.2f});
  Step();
  EXPECT_FALSE(sight->InSight());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "no glimpse through the wall as the level starts";
}

}  // namespace
}  // namespace game
