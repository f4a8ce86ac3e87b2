/*
 * Checks how a button shrinks when pressed and returns to its own scale on release or when the
 * pointer leaves. The tests raise the pointer events on the rectangle, step frames and read the
 * local scale, so the effect is driven just as the interface would drive it. The rectangle has to
 * be added before the effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/ButtonPressEffect.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

class ButtonPressEffectTest : public engine::testing::WorldTest {
 protected:
  // Sets the scale before adding the effect, because the effect takes its originalScale from the
  // transform as it is added.
  ButtonPressEffect& MakeEffect(engine::Vec3 ownScale = engine::Vec3(1)) {
    engine::SceneObject& o = Make("PlayButton");
    o.GetTransform().SetLocalScale(ownScale);
    rect_ = &o.AddComponent<engine::UiRect>();
    return o.AddComponent<ButtonPressEffect>();
  }
  engine::Vec3 Scale() const { return rect_->GetTransform().LocalScale(); }
  void Press() { rect_->onPointerDown.Invoke(engine::PointerEventData{}); }
  void Release() { rect_->onPointerUp.Invoke(engine::PointerEventData{}); }
  void Leave() { rect_->onPointerExit.Invoke(engine::PointerEventData{}); }

  engine::UiRect* rect_ = nullptr;
};

TEST_F(ButtonPressEffectTest, EachFrameMovesTheScaleItsShareOfTheWayOnRealTimeAlsoWhilePaused) {
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    world_ = std::make_unique<engine::World>();
    engine::Time::SetTimeScale(timeScale);
    MakeEffect();
    Step();
    Press();  // the first step is taken at once, with the last frame's time
    // At 60 frames a second f is 1/6. The first step gives 1 - 0.05/6, about 0.9917; the second
    // leaves (5/6)² of the way, about 0.9847.
    const float f = kFrame * 10.0f;
    EXPECT_NEAR(Scale().x, 1.0f - 0.05f * f, 1e-5f);
    Step();
    EXPECT_NEAR(Scale().x, 1.0f - 0.05f * (1 - (1 - f) * (1 - f)), 1e-5f);
    StepSeconds(1.0f);
    EXPECT_EQ(Scale(), engine::Vec3(0.95f)) << "it ends exactly on the target";
  }
}

TEST_F(ButtonPressEffectTest, AQuickReleaseOrLeavingReplacesTheShrinkAndEndsExactlyOnTheOwnScale) {
  const engine::Vec3 own(2.0f, 1.0f, 1.0f);
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave);
    world_ = std::make_unique<engine::World>();
    ButtonPressEffect& effect = MakeEffect(own);
    EXPECT_EQ(effect.originalScale, own);
    Step();
    Press();
    // Two frames leave the shrink unfinished, so the return has to replace a running animation.
    Step(2);
    leave ? Leave() : Release();
    StepSeconds(1.5f);
    EXPECT_EQ(Scale(), own);
    EXPECT_FALSE(effect.IsAnimating());
  }
}

// The pressed scale is 0.95 on each axis, not 0.95 times the button's own scale.
TEST_F(ButtonPressEffectTest, ThePressedScaleIsUniformWhateverTheOwnScale) {
  MakeEffect(engine::Vec3(2.0f, 0.5f, 1.0f));
  Step();
  Press();
  StepSeconds(1.5f);
  EXPECT_EQ(Scale(), engine::Vec3(0.95f));
}

TEST_F(ButtonPressEffectTest, AnElementWithoutARectangleIsWarnedAbout) {
  Make("Bare").AddComponent<ButtonPressEffect>();
  EXPECT_TRUE(log_.Contains("has no interface rectangle", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game
