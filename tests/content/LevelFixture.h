#pragma once
// The real level, headless, past its intro, played through the same pointer events a finger makes.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"
#include "tests/support/WorldTest.h"

namespace content::testing {

class LevelFixture : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    engine::InputQueue::Clear();
    RegisterContent();
    ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
    Step();
    // The level opens on its intro; skip it to get the player back.
    ASSERT_NE(W().Find("IntroSkipButton"), nullptr);
    ASSERT_TRUE(W().Find("IntroSkipButton")->GetComponent<engine::Button>()->Click());
    Step(5);
    player = game::PlayerController::Instance();
    status = game::GameStatusManager::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(status, nullptr);
  }
  void TearDown() override { engine::Time::SetTimeScale(1.0f); }

  engine::Vec2 CentreOf(const char* name) {
    engine::SceneObject* o = W().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::UiRect>()->ScreenRect().Centre() : engine::Vec2(0);
  }
  static void Finger(engine::InputEventType type, int id, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.finger = id;
    e.position = at;
    engine::InputQueue::Push(e);
  }
  // A tap: down and up at one point, then a frame for the button to act.
  void Tap(engine::Vec2 at, int finger = 9) {
    Finger(engine::InputEventType::FingerDown, finger, at);
    Finger(engine::InputEventType::FingerUp, finger, at);
    Step();
  }
  engine::Vec3 Position() const { return player->GetTransform().Position(); }

  game::PlayerController* player = nullptr;
  game::GameStatusManager* status = nullptr;
};

}  // namespace content::testing
