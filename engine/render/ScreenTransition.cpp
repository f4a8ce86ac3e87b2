/*
 * Moves a coverage value linearly between 0 and 1 over a duration, one step per update until it
 * arrives.
 */
#include "engine/render/ScreenTransition.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void ScreenTransition::Hide() { Begin(1.0f, 0.0f); }
void ScreenTransition::Show() { Begin(0.0f, 1.0f); }

void ScreenTransition::Begin(float from, float to) {
  from_ = from;
  to_ = to;
  elapsed_ = 0.0f;
  coverage_ = from;
  running_ = true;
}

void ScreenTransition::OnUpdate() {
  if (!running_) return;
  // Real time: the respawn fade also plays while the game is paused.
  elapsed_ += Time::UnscaledDeltaTime();
  // With a duration of 0.5, Hide has t = 0.25 and coverage 0.75 after 0.125 seconds; a duration of
  // 0 ends at the first update.
  const float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  coverage_ = from_ + (to_ - from_) * t;
  if (t >= 1.0f) running_ = false;
}

void ScreenTransition::Report(ReportFields& fields) const {
  fields.Set("coverage", coverage_);
  fields.Set("running", running_);
}

}  // namespace engine
