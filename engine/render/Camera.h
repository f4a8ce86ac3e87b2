#pragma once
// A view into the world. The renderer draws through the main camera; without a renderer (headless)
// cameras still answer their maths, so the game's view rays work in tests.
// Screen points are pixels with the origin at the top left (as input events give them); viewport
// points are 0..1 with the origin at the bottom left.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200.0f;
  // The camera the renderer draws through. When no enabled camera says so, the first enabled one is used.
  bool isMain = true;
  // Higher draws later when several main cameras exist (the last one wins).
  int depth = 0;

  Camera();
  ~Camera() override;

  // The camera the frame is drawn through, or nullptr. Asked many times a frame (the renderer,
  // sightlines, guns), it looks through the cameras alone, not every component of the world.
  static Camera* Main(const World& world);

  float Aspect() const;
  // Left-handed view and projection to GL clip space (this is the one place that knows GL's conventions).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // The camera's world placement with its shake (if a CameraShake is on the same object) applied.
  Mat4 ViewToWorld() const;

  Ray ScreenPointToRay(const Vec2& pixels) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;
  // Pixels (top-left origin) and depth along the view; nothing for a point behind the camera.
  std::optional<Vec3> WorldToScreenPoint(const Vec3& world) const;
};

}  // namespace engine
