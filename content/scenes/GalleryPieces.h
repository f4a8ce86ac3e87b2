#pragma once
// The moving parts of the model gallery: a stand that turns its model slowly, the name shown
// on screen under each model, and the camera that tours the row in stops.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect2D.h"

namespace content {

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 20.0f;

 protected:
  void OnUpdate() override;
};

// The model's name, centred under the foot of the stand it sits on, as wide as its place in the row.
class GalleryLabel : public engine::Component {
 public:
  static inline const engine::Vec4 kColour{0.95f, 0.92f, 0.8f, 1};
  std::string text;
  float slotWidth = 1.0f;  // metres of the row that belong to this stand
  int lane = 0;            // neighbours take turns when their names do not fit side by side

  // Where the label is drawn this frame, in screen pixels; empty when the stand is out of view.
  engine::Rect2D ScreenRect() const;

 protected:
  void OnDrawOverlay() override;

 private:
  float FontSize() const;  // pixels: full size up to 3.5 m, smaller farther away
};

// One place the camera stops at: a few neighbouring stands seen from `distance` metres.
struct GalleryStop {
  float distance = 3;
  engine::Vec3 eye{0};
  engine::Vec3 lookAt{0};
  std::vector<engine::Ref<engine::SceneObject>> stands;
};

// Tours the stops in order and round again: each is held for kHoldFrames, then the camera glides
// to the next. It counts frames (not seconds), so `--frames N` picks the same stop on any machine.
class GalleryCamera : public engine::Component {
 public:
  static constexpr int kHoldFrames = 120, kGlideFrames = 30, kStopFrames = kHoldFrames + kGlideFrames;

  std::vector<GalleryStop> stops;
  int frame = 0;  // the playhead

  // A frame in the middle of the stop's hold.
  static int FrameAt(int stop) { return stop * kStopFrames + kHoldFrames / 2; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Place();
};

}  // namespace content
