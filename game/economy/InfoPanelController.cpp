#include "game/economy/InfoPanelController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"

namespace game {

InfoPanelController* InfoPanelController::Instance() { return engine::SingleInstance<InfoPanelController>::Get(); }

void InfoPanelController::OnCreate() {
  if (!engine::SingleInstance<InfoPanelController>::Claim(*this)) GetWorld().Destroy(Object());
}

void InfoPanelController::ShowInfo(std::string message, float displayDuration) {
  currentCoroutine_.Stop();
  currentCoroutine_ = StartSequence(ShowInfoRoutine(std::move(message), displayDuration));
}

engine::Sequence InfoPanelController::ShowInfoRoutine(std::string message, float duration) {
  if (infoText) infoText->SetText(std::move(message));
  // The fades run as sequences of their own: stopping this message for a newer one lets a fade
  // already begun finish beside the new fade-in instead of freezing the panel half-seen.
  // The predicates read the handle by reference: g++ 12 may destroy a co_await temporary that
  // owns a copy twice.
  engine::SequenceHandle fade = StartSequence(FadeCanvasGroup(0.0f, 1.0f));
  co_await engine::WaitUntil([&fade] { return !fade.IsRunning(); });
  co_await engine::Wait(duration);
  fade = StartSequence(FadeCanvasGroup(1.0f, 0.0f));
  co_await engine::WaitUntil([&fade] { return !fade.IsRunning(); });
}

engine::Sequence InfoPanelController::FadeCanvasGroup(float from, float to) {
  // A speed of 0 (or below) would never reach the end and leave the message up for good.
  if (!(fadeSpeed > 0.0f) || !std::isfinite(fadeSpeed)) {
    if (!warnedFadeSpeed_)
      engine::Log::Warning(engine::Str("info panel on \"", Object().Name(), "\": fadeSpeed ", fadeSpeed,
                                       " cannot fade, the panel switches at once"));
    warnedFadeSpeed_ = true;
    SetOpacity(to);
    co_return;
  }
  float progress = 0.0f;
  for (;;) {
    progress += engine::Time::DeltaTime() * fadeSpeed;
    SetOpacity(from + std::clamp(progress, 0.0f, 1.0f) * (to - from));
    co_await engine::NextFrame();
    if (progress >= 1.0f) {
      SetOpacity(to);
      co_return;
    }
  }
}

void InfoPanelController::SetOpacity(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void InfoPanelController::Report(engine::ReportFields& fields) const {
  fields.Set("text", infoText ? std::string_view(infoText->text) : std::string_view());
  fields.Set("opacity", canvasGroup ? canvasGroup->alpha : 0.0f);
}

}  // namespace game
