/*
 * Counts frames against unscaled time and turns them into a rate about once a second, which the
 * drawing then formats with the current heap and screen figures. The rate holds between
 * measurements, while the other figures are read afresh at each draw. Visibility is one static
 * flag, set from the preference at creation and flipped by key events; measuring carries on while
 * the text is hidden.
 */
#include "game/ambient/AndroidPerfOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/services/HeapStats.h"
#include "engine/ui/UiImmediate.h"

namespace game {
namespace {

constexpr size_t kMegabyte = 1048576;

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

bool AndroidPerfOverlay::showFPS = true;

AndroidPerfOverlay* AndroidPerfOverlay::Instance() { return engine::SingleInstance<AndroidPerfOverlay>::Get(); }

void AndroidPerfOverlay::OnCreate() {
  // The claim comes first, so a second copy leaves before it can touch the shared flag or the
  // frame pacing.
  if (!engine::SingleInstance<AndroidPerfOverlay>::Claim(*this)) {
    GetWorld().Destroy(Object());
    return;
  }
  Object().SetSurvivesSceneLoad(true);
  // An empty key leaves the flag as it was; a stored value other than 1 hides the overlay.
  if (!showPrefKey.empty()) showFPS = engine::Prefs::GetInt(showPrefKey, 1) == 1;
  engine::FramePacing::SetVSync(false);
  engine::FramePacing::SetTargetFrameRate(targetFps);
}

void AndroidPerfOverlay::OnUpdate() {
  // Each matching event flips the flag, so two presses in one batch cancel out. An empty toggleKey
  // turns the switch off.
  for (const engine::InputEvent& e : engine::InputQueue::LastDrained())
    if (e.type == engine::InputEventType::KeyDown && !toggleKey.empty() && e.name == toggleKey) showFPS = !showFPS;
  ++frames;
  secondCounter += engine::Time::UnscaledDeltaTime();
  if (secondCounter >= 1.0f) {
    // Divides by the time that really passed, as the last frame overshoots the second: 61 frames
    // in 1.02 s give 59.8.
    fps = static_cast<float>(frames) / secondCounter;
    frames = 0;
    secondCounter = 0;
  }
}

std::string AndroidPerfOverlay::FormatText(float fps, size_t heapInUse, size_t heapTotal, int width, int height,
                                           float hertz) {
  // The rate is 0 until the first second is complete, which would otherwise divide by zero. A rate
  // of 50 gives 20.0 ms.
  const double frameMs = fps > 0 ? 1000.0 / fps : 0.0;
  std::string text;
  text += "<b>FPS:</b> " + OneDecimal(fps) + "\n";
  text += "<b>Frame Time:</b> " + OneDecimal(frameMs) + " ms\n";
  // Whole-number division rounds down, so 1.9 MB reads as 1.
  text += "<b>Heap Memory:</b> " + std::to_string(heapInUse / kMegabyte) + " MB\n";
  text += "<b>Total Alloc:</b> " + std::to_string(heapTotal / kMegabyte) + " MB\n";
  text += "<b>Resolution:</b> " + std::to_string(width) + "×" + std::to_string(height) + "@" +
          std::to_string(std::lround(hertz)) + "Hz\n";
  return text;
}

std::string AndroidPerfOverlay::Text() const {
  const engine::HeapUsage heap = engine::HeapStats::Now();
  return FormatText(fps, heap.inUse, heap.obtained, engine::Screen::Width(), engine::Screen::Height(),
                    engine::Screen::RefreshRate());
}

engine::Rect2D AndroidPerfOverlay::TextRect(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // Both margins come from the height, so they are equal in pixels: 1920 by 1080 gives 21.6 each,
  // and a box of 576 by 194.4.
  return engine::Rect2D{0.02f * h, 0.02f * h, 0.3f * w, 0.18f * h};
}

void AndroidPerfOverlay::OnDrawOverlay() {
  if (!showFPS) return;
  if (!style_) {
    engine::TextStyle style;
    // Worked out once, at the first visible draw: a height of 1080 gives 27. A later change of
    // resolution moves the rectangle but not the font size.
    style.fontSize = static_cast<float>(engine::Screen::Height() / 40);
    style.richText = true;
    style.colour = engine::Vec4(1, 1, 1, 1);
    style_ = style;
  }
  engine::UiImmediate::Label(TextRect(engine::Screen::Width(), engine::Screen::Height()), Text(), *style_);
}

void AndroidPerfOverlay::Report(engine::ReportFields& fields) const {
  fields.Set("shown", showFPS);
  fields.Set("fps", fps);
  fields.SetMachine("text", Text());  // the heap figures differ from run to run of one seed
}

}  // namespace game
