/*
 * Runs one full-screen advertisement as a component: Open builds the interface and may stop the
 * game clock, OnUpdate advances on unscaled time to show the close button and grant the reward,
 * and Close or destruction ends it. Both endings go through ReportClosed, where closed_ keeps the
 * callback to one run.
 */
#include "engine/services/HouseAdPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceUi.h"

namespace engine {
namespace {

const Vec4 kShade{0.0f, 0.0f, 0.0f, 0.92f};
const Vec4 kCard{0.12f, 0.1f, 0.09f, 1.0f};

}  // namespace

HouseAdPanel& HouseAdPanel::Open(World& world, const Settings& settings, AdShowCallbacks callbacks) {
  WorldBatch batch(world);
  SceneObject& layer = ServiceUi::Layer(world, Str("HouseAd", AdFormatName(settings.format)));
  HouseAdPanel& panel = layer.AddComponent<HouseAdPanel>();
  // Settings and callbacks go in before Build, which reads the text, the wording and the close
  // delay.
  panel.settings_ = settings;
  panel.callbacks_ = std::move(callbacks);
  panel.Build();
  if (settings.holdGameClock) {
    panel.holdingClock_ = true;
    // A game that was already paused gives 0 here, and so is still paused when the panel has gone.
    panel.heldTimeScale_ = Time::TimeScale();
    Time::SetTimeScale(0.0f);
  }
  return panel;
}

void HouseAdPanel::Build() {
  World& world = Object().GetWorld();
  SceneObject& shade = ServiceUi::Box(world, "Shade", GetTransform(), Vec2(0), Vec2(1), kShade);
  SceneObject& card = ServiceUi::Box(world, "Card", shade.GetTransform(), Vec2(0.2f, 0.18f), Vec2(0.8f, 0.82f), kCard);
  Transform& c = card.GetTransform();
  ServiceUi::Caption(world, "Title", c, Vec2(0.05f, 0.04f), Vec2(0.95f, 0.24f), "<b>BAZU BAZU</b>", 72).style.colour =
      Vec4(0.85f, 0.12f, 0.1f, 1);
  ServiceUi::Caption(world, "Tip", c, Vec2(0.08f, 0.28f), Vec2(0.92f, 0.62f), settings_.text, 46).style.balanceLines =
      true;
  status_ = ServiceUi::Caption(world, "Status", c, Vec2(0.08f, 0.64f), Vec2(0.92f, 0.76f), "", 34);
  Button& close = ServiceUi::TextButton(world, "CloseButton", c, Vec2(0.38f, 0.8f), Vec2(0.62f, 0.94f),
                                          settings_.wording.close);
  close.onClick.Add(*this, [this] { Close(); });
  closeButton_ = &close.Object();
  // With a delay of zero or less the button is there from the start; otherwise OnUpdate activates
  // it.
  close.Object().SetActive(settings_.closeDelay <= 0);
  closeShown_ = settings_.closeDelay <= 0;
  UpdateStatus();
}

const std::string& HouseAdPanel::StatusText() const {
  // Static, because the function returns a reference, which must outlive the call when the label
  // is gone.
  static const std::string kNone;
  return status_ ? status_->text : kNone;
}

void HouseAdPanel::OnUpdate() {
  elapsed_ += Time::UnscaledDeltaTime();
  if (!closeShown_ && elapsed_ >= settings_.closeDelay) {
    closeShown_ = true;
    if (closeButton_) closeButton_->SetActive(true);
  }
  // The reward does not wait for the close button or the other way round: with the defaults the
  // button shows at 2 s and the reward comes at 5 s.
  if (settings_.format == AdFormat::Rewarded && !rewardGranted_ && elapsed_ >= settings_.rewardSeconds) {
    rewardGranted_ = true;
    if (callbacks_.rewarded) callbacks_.rewarded();
  }
  UpdateStatus();
}

void HouseAdPanel::UpdateStatus() {
  if (!status_ || settings_.format != AdFormat::Rewarded) return;
  // Rounded up, so that 0 is not shown while time is left: 5 s to wait with 3.2 s elapsed leaves
  // 1.8 and shows 2.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, settings_.rewardSeconds - elapsed_)));
  std::string text = rewardGranted_ ? settings_.wording.rewardEarned : settings_.wording.rewardIn;
  // Only the first placeholder is filled in, and wording without one is shown as it stands.
  if (const size_t at = text.find("{0}"); !rewardGranted_ && at != std::string::npos)
    text.replace(at, 3, std::to_string(left));
  // This runs at every update but the text changes about once a second, so the label is written
  // only when it differs.
  if (status_->text != text) status_->text = std::move(text);
}

bool HouseAdPanel::Close() {
  if (closed_ || !closeShown_) return false;
  // Reported before the destruction, so that OnDestroy finds closed_ set and neither logs nor
  // reports a second time.
  ReportClosed();
  GetWorld().Destroy(Object());
  return true;
}

void HouseAdPanel::OnDestroy() {
  if (!closed_) Log::Info("ads: a house advertisement went without being closed; reported as closed");
  ReportClosed();
}

void HouseAdPanel::ReleaseGameClock() {
  if (!holdingClock_) return;
  // Cleared so that the second pass, from OnDestroy after Close, cannot put the old scale over one
  // set since.
  holdingClock_ = false;
  if (Time::TimeScale() == 0.0f) Time::SetTimeScale(heldTimeScale_);
}

void HouseAdPanel::ReportClosed() {
  // The clock comes first, so a closed handler sees the restored time scale and can set its own
  // without losing it.
  ReleaseGameClock();
  if (closed_) return;
  closed_ = true;
  if (callbacks_.closed) callbacks_.closed();
}

void HouseAdPanel::Report(ReportFields& fields) const {
  fields.Set("format", AdFormatName(settings_.format));
  fields.Set("text", settings_.text);
  fields.Set("elapsed", elapsed_);
  fields.Set("closeShown", closeShown_);
  fields.Set("rewardGranted", rewardGranted_);
}

}  // namespace engine
