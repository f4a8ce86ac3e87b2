#pragma once
// A full-screen cover that fades: Hide() starts with the screen covered and uncovers it over
// `duration` seconds of real time (the respawn after a catch); Show() covers it again. Calling
// either while a fade runs restarts that fade from its beginning.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ScreenTransition : public Component {
 public:
  Vec3 colour{0, 0, 0};
  float duration = 1.0f;

  void Hide();
  void Show();
  // How much of the screen the cover hides now, 0..1.
  float Coverage() const { return coverage_; }
  bool Running() const { return running_; }

  void Report(ReportFields& fields) const override;

 protected:
  void OnUpdate() override;

 private:
  void Begin(float from, float to);
  float from_ = 0.0f, to_ = 0.0f, elapsed_ = 0.0f, coverage_ = 0.0f;
  bool running_ = false;
};

}  // namespace engine
