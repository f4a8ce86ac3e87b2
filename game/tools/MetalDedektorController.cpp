/*
 * Drives the detector's panel and beeps with two sequences that ToggleDedektor starts and stops.
 * One fades the panel in; the other measures the distance to the treasure afresh for each beep and
 * derives from it both the indicator level and the length of the cycle. Time spent at the close
 * level adds up in closeTime_ until the spot is marked, and switching off clears that progress.
 */
#include "game/tools/MetalDedektorController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/tools/TreasureSpawner.h"

namespace game {

void MetalDedektorController::ToggleDedektor(bool state) {
  isActive_ = state;
  // Both are stopped whatever the new state, so switching on twice does not leave two beep loops
  // running.
  fadeCoroutine_.Stop();
  beepCoroutine_.Stop();
  if (state) {
    if (beepSource && openClip) beepSource->PlayOneShot(openClip);
    fadeCoroutine_ = StartSequence(FadeCanvas(1));
    if (CanBeep()) beepCoroutine_ = StartSequence(BeepRoutine());
    return;
  }
  if (canvasGroup) canvasGroup->alpha = 0;
  ShowSprite(0);
  if (beepSource) beepSource->Stop();
  closeTime_ = 0;
  treasureMarked_ = false;
}

bool MetalDedektorController::CanBeep() {
  const bool ready = playerTransform && treasureTransform && beepSource && indicatorImage &&
                     static_cast<int>(indicatorSprites.size()) >= kSpritesNeeded;
  if (!ready && !warned_) {
    engine::Log::Warning(engine::Str("metal detector on \"", Object().Name(),
                                     "\" needs the player, the treasure, a beep source, an indicator image and ",
                                     kSpritesNeeded, " indicator pictures: it stays silent"));
    warned_ = true;
  }
  return ready;
}

engine::Sequence MetalDedektorController::FadeCanvas(float targetAlpha) {
  // MoveTowards does not overshoot, so the loop ends at the target: at 5 per second, 0 to 1 takes
  // about 0.2 s.
  while (canvasGroup && std::abs(canvasGroup->alpha - targetAlpha) > 1e-5f) {
    canvasGroup->alpha = engine::math::MoveTowards(canvasGroup->alpha, targetAlpha, fadeSpeed * engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

int MetalDedektorController::SignalLevel(float distance) const {
  // The limits belong to the nearer level: with the default distances, exactly 10 is level 2 and
  // exactly 3 is level 3.
  if (distance > mediumDistance) return 1;
  return distance > closeDistance ? 2 : 3;
}

engine::Sequence MetalDedektorController::BeepRoutine() {
  while (isActive_ && playerTransform && treasureTransform) {
    const float distance =
        glm::length(playerTransform->GetTransform().Position() - treasureTransform->GetTransform().Position());
    const int level = SignalLevel(distance);
    if (beepSource) beepSource->PlayOneShot(beepClip);
    ShowSprite(level - 1);
    co_await engine::Wait(kBlinkSeconds);
    ShowSprite(level);
    // With maxDistance 20, a distance of 5 gives 0.25 s, 1 gives 0.05 raised to 0.1, and 40 gives
    // 2 cut to 1.5. The lower limit also keeps the wait below positive once the blink is taken
    // off.
    const float cycle = std::clamp(distance / maxDistance, kShortestCycle, kLongestCycle);
    co_await engine::Wait(cycle - kBlinkSeconds);
    if (level != 3) {
      closeTime_ = 0;
      continue;
    }
    // Whole cycles are added: at distance 3 each is 0.15 s, so the fourteenth close beep in a row
    // passes 2 s.
    closeTime_ += cycle;
    if (closeTime_ >= kMarkSeconds && !treasureMarked_) {
      treasureMarked_ = true;
      if (beepSource && treasureFoundClip) beepSource->PlayOneShot(treasureFoundClip);
      if (TreasureSpawner* spawner = TreasureSpawner::Instance())
        spawner->MarkTreasure();
      else
        engine::Log::Warning(engine::Str("metal detector on \"", Object().Name(), "\" found the spot, but the level has no treasure spawner"));
    }
  }
}

void MetalDedektorController::ShowSprite(int index) {
  // ToggleDedektor calls this on switching off without asking CanBeep, so a missing image or a
  // short picture list must be harmless here.
  if (!indicatorImage || index < 0 || index >= static_cast<int>(indicatorSprites.size())) return;
  indicatorImage->picture = indicatorSprites[static_cast<size_t>(index)];
}

void MetalDedektorController::Report(engine::ReportFields& fields) const {
  fields.Set("isActive", isActive_);
  fields.Set("closeTime", closeTime_);
  fields.Set("treasureMarked", treasureMarked_);
  fields.Set("indicator", indicatorImage ? indicatorImage->picture : std::string());
}

}  // namespace game
