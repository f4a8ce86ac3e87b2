#pragma once
// Keeps a rectangle of the level's interface out from under the diagnostics overlay's text block
// (AndroidPerfOverlay, top left): while the overlay shows and the rectangle's own place would lie
// under it, the rectangle moves down to just below the block; once the overlay is off it goes back
// to its own place. Its own place is where it stands at its start (only its y changes here). With
// `above` set (the move stick's ring under a tall panel), a rectangle moved down that would reach
// it shrinks about its pivot, down to `smallest`, to end `gap` above it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect2D.h"

namespace engine {
class UiRect;
}

namespace content {

class LevelContext;

class ClearOfOverlay : public engine::Component {
 public:
  float gap = 16;  // canvas units between the overlay's block and the rectangle
  engine::Ref<engine::UiRect> above;
  float smallest = 0.7f;

  // How far down, in canvas units, a rectangle at `at` (screen pixels) goes to clear `overlay`
  // with `gap` pixels between them: 0 when they do not meet.
  static float Shift(const engine::Rect2D& at, const engine::Rect2D& overlay, float gapPixels, float pixelsPerUnit);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  float ownY_ = 0;
};

// The panels of the level's top left (the task panel, the ammunition's and the detector's) keep
// clear of the overlay; after the builders of all three.
void KeepPanelsClearOfOverlay(LevelContext& level);

}  // namespace content
