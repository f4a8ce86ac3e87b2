#pragma once
// Shakes the view of a camera on the same object (the jumpscare, the revolver's kick). The shake is
// an offset on top of the camera's placement that only the drawn picture sees: game code keeps
// steering the transform, and view rays (picking) stay steady.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraShake : public Component {
 public:
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};  // metres of sway at magnitude 1
  Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};     // degrees of sway at magnitude 1

  // Magnitude scales the sway, roughness its speed; it rises over fadeIn seconds, then fades out
  // over fadeOut seconds. Shakes started while others run add up.
  void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
  bool IsShaking() const { return !shakes_.empty(); }
  // The current sway as a transform in the camera's own space (identity when still).
  Mat4 Offset() const { return offset_; }
  // Sway strength now, 0 when still (for tests and the report).
  float CurrentAmount() const;

  void Report(ReportFields& fields) const override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
    float age = 0.0f;
    float tick = 0.0f;  // position along the noise
    Vec3 seed{0};
    float Amount() const;
  };
  std::vector<Shake> shakes_;
  Mat4 offset_{1};
};

}  // namespace engine
