#pragma once
// The scene's look: sky, fog, ambient light, the size of the low-resolution 3D picture, and the
// full-screen blood overlay. A scene builder sets what it needs; the values hold until changed
// (Reset() returns to the game's night). Headless runs keep them without drawing.
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  Vec3 skyTopColour{0.015f, 0.02f, 0.045f};
  Vec3 fogColour{0.10f, 0.12f, 0.15f};  // the sky at the horizon too, so far things melt into it
  bool fog = true;
  float fogDensity = 0.045f;             // exponential-squared fog, per metre
  Vec3 ambientColour{0.10f, 0.11f, 0.15f};
  // Height of the 3D picture in pixels; its width follows the window's shape. 0: full resolution.
  int internalHeight = 270;
  // Red at the screen's edges, 0 (none) to 1, set by the interface when the player is hurt.
  float bloodIntensity = 0.0f;

  static RenderSettings& Current();
  static void Reset();
};

}  // namespace engine
