/*
 * Shows a message on a panel and follows its opacity frame by frame as it fades in, stays and
 * fades out. With the default speed a fade takes half a second, so a message of two seconds is
 * gone after three. The cases interrupt this course with a second message, a pause or a fade speed
 * of zero, and check the text, the opacity and the time fully shown.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/economy/InfoPanelController.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

class InfoPanelTest : public engine::testing::WorldTest {
 protected:
  InfoPanelTest() {
    engine::WorldBatch batch(W());
    engine::SceneObject& panel = Make("InfoPanel");
    group_ = &panel.AddComponent<engine::PanelGroup>();
    // The panel starts hidden, so any opacity seen later comes from ShowInfo().
    group_->alpha = 0;
    text_ = &Make("InfoText", &panel.GetTransform()).AddComponent<engine::Label>();
    info_ = &panel.AddComponent<InfoPanelController>();
    info_->canvasGroup = group_;
    info_->infoText = text_;
  }

  float Opacity() const { return group_->alpha; }
  // Seconds (to the frame) during which the panel is fully shown, stepping until it is hidden.
  float SecondsFullyShown(float limit = 10.0f) {
    int frames = 0;
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      Step();
      // Frames at exactly full opacity are counted, so neither fade adds to the time.
      if (Opacity() == 1.0f) ++frames;
      // Zero opacity ends the loop only after the panel has been fully shown. Otherwise a message
      // that has not begun to rise would end it at once.
      if (Opacity() == 0.0f && frames > 0) break;
    }
    return static_cast<float>(frames) * kFrame;
  }

  engine::PanelGroup* group_ = nullptr;
  engine::Label* text_ = nullptr;
  InfoPanelController* info_ = nullptr;
};

TEST_F(InfoPanelTest, AMessageFadesInStaysItsTimeAndFadesOut) {
  Step();
  info_->ShowInfo("<b>Stunned!</b>", 2.0f);
  EXPECT_EQ(text_->text, "<b>Stunned!</b>");
  EXPECT_GT(Opacity(), 0.0f) << "the fade starts in the frame it is asked for";
  StepSeconds(0.25f);
  EXPECT_NEAR(Opacity(), 0.5f, 0.05f);
  StepSeconds(0.3f);
  EXPECT_EQ(Opacity(), 1.0f);
  StepSeconds(1.9f);
  EXPECT_EQ(Opacity(), 1.0f) << "still shown at 2.45 s";
  StepSeconds(0.35f);
  // Fading out begins at 0.5 + 2 = 2.5 s, so at 2.8 s about 0.6 of the fade is done; the tolerance
  // leaves room for a few frames.
  EXPECT_NEAR(Opacity(), 0.45f, 0.1f) << "fading out at 2.8 s";
  StepSeconds(0.3f);
  EXPECT_EQ(Opacity(), 0.0f);
}

TEST_F(InfoPanelTest, TheFullyShownTimeIsTheDurationAskedFor) {
  for (const float duration : {0.5f, 2.0f}) {
    SCOPED_TRACE(duration);
    info_->ShowInfo("Bullets are full", duration);
    // The duration does not include the fades: a message of 0.5 s is on screen for about 1.5 s in
    // all.
    EXPECT_NEAR(SecondsFullyShown(), duration, 3 * kFrame);
    EXPECT_EQ(Opacity(), 0.0f);
  }
}

TEST_F(InfoPanelTest, ASecondMessageHalfWayReplacesTheFirstAndFadesInFromNothing) {
  info_->ShowInfo("first", 2.0f);
  StepSeconds(1.5f);
  ASSERT_EQ(Opacity(), 1.0f);
  info_->ShowInfo("second", 1.0f);
  EXPECT_EQ(text_->text, "second");
  // The opacity drops from 1 to nearly nothing at once, so the new message does not carry on from
  // the old one's level.
  EXPECT_LT(Opacity(), 0.05f);
  StepSeconds(0.25f);
  EXPECT_NEAR(Opacity(), 0.5f, 0.05f);
  EXPECT_NEAR(SecondsFullyShown(), 1.0f, 3 * kFrame) << "the first message's timing is gone";
}

TEST_F(InfoPanelTest, AMessageDuringAFadeOutRisesAgainOnceTheOldFadeEnds) {
  info_->ShowInfo("first", 0.5f);
  // 0.5 s in, 0.5 s shown and 0.25 s into the fade out.
  StepSeconds(1.25f);  // half-way out
  ASSERT_NEAR(Opacity(), 0.5f, 0.05f);
  info_->ShowInfo("second", 1.0f);
  // The old fade has 0.25 s left and the new one needs 0.5 s, so both are over after 0.55 s.
  StepSeconds(0.55f);
  EXPECT_EQ(Opacity(), 1.0f) << "the older fade has ended and the new one has reached the top";
  EXPECT_NEAR(SecondsFullyShown(), 1.0f, 3 * kFrame);
}

TEST_F(InfoPanelTest, AMessageWhilePausedStaysInvisibleUntilThePauseEnds) {
  engine::Time::SetTimeScale(0.0f);
  Step();
  info_->ShowInfo("Rewarded ad is not ready", 2.0f);
  StepSeconds(3.0f);
  // The text changes at once, but the fade runs on game time, which stands still at scale zero, so
  // three seconds of frames do not move it.
  EXPECT_EQ(Opacity(), 0.0f);
  EXPECT_EQ(text_->text, "Rewarded ad is not ready");
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.25f);
  EXPECT_NEAR(Opacity(), 0.5f, 0.05f);
  EXPECT_NEAR(SecondsFullyShown(), 2.0f, 3 * kFrame);
}

TEST_F(InfoPanelTest, AFadeSpeedThatCouldNeverFinishSwitchesAtOnce) {
  // At speed zero the opacity would never change and the message would never end, so the panel
  // skips the fade both in and out and warns.
  info_->fadeSpeed = 0.0f;
  info_->ShowInfo("stuck?", 1.0f);
  EXPECT_TRUE(log_.Contains("fadeSpeed", engine::LogLevel::Warning));
  Step();
  EXPECT_EQ(Opacity(), 1.0f);
  StepSeconds(1.1f);
  EXPECT_EQ(Opacity(), 0.0f);
}

TEST_F(InfoPanelTest, TheReportShowsTextAndOpacity) {
  info_->ShowInfo("hello", 1.0f);
  // Past the fade in of 0.5 s and well before the end, so the reported opacity is exactly 1. The
  // text is the first field and the opacity the second.
  StepSeconds(0.6f);
  engine::ReportFields fields;
  info_->Report(fields);
  ASSERT_EQ(fields.Fields().fields.size(), 2u);
  EXPECT_EQ(std::get<std::string>(fields.Fields().fields[0].second.value), "hello");
  EXPECT_DOUBLE_EQ(std::get<double>(fields.Fields().fields[1].second.value), 1.0);
  EXPECT_EQ(InfoPanelController::Instance(), info_);
}

}  // namespace
}  // namespace game
