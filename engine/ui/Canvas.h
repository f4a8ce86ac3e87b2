#pragma once
// The root of an interface. A screen canvas is scaled to the window from a reference
// resolution (blending width and height matching, so phones in portrait and landscape and
// desktop windows of any size keep the same layout); a world canvas is a plane in the 3D
// scene, its units worldUnitSize metres each, facing along its object's forward axis.
// Canvas units: origin top left, y down; a screen canvas at scale 1 has one unit a pixel.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasMode { Screen, World };

class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::Screen;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortOrder = 0;                // higher is drawn later, on top
  Vec2 worldSize{400, 300};         // world canvases: size in canvas units
  float worldUnitSize = 0.01f;      // world canvases: metres per canvas unit
  // World canvases fade out as the camera comes close, so that a label next to the eye never
  // fills the view: whole from nearFadeStart metres (the depth of its nearest corner before the
  // camera) and gone at nearFadeEnd. A start no farther than the end turns the fade off.
  float nearFadeStart = 1.2f;
  float nearFadeEnd = 0.7f;

  // Screen pixels per canvas unit (screen canvases); 0 while the window has no size.
  float ScaleFactor() const;
  // The canvas's size in its own units; zero while the window has no size.
  Vec2 Size() const;
  // Where a point of a world canvas lies in the scene (its centre is the object's position).
  Vec3 WorldPoint(Vec2 canvasPoint) const;
  // A world canvas's opacity with its nearest point `depth` metres before the camera (1 when
  // no fade is set).
  float NearFade(float depth) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
