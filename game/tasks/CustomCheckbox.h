#pragma once
// One row of the task panel's checklist: a label, a tick mark shown exactly when the row is
// ticked, an optional "check" animation on the row itself and sounds for appearing, ticking
// and unticking. The row template keeps the tick mark hidden until the first tick or untick.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Label;
}  // namespace engine

namespace game {

class CustomCheckbox : public engine::Component {
 public:
  engine::Ref<engine::Image> tickImage;
  engine::Ref<engine::Label> label;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr spawnClip;
  engine::AudioClipPtr checkClip;
  engine::AudioClipPtr uncheckClip;

  // Gives the row its checklist id and label, and plays the appearing sound.
  void Setup(std::string id, std::string text);
  const std::string& GetID() const { return id_; }
  bool IsChecked() const { return isChecked_; }
  void Tick();
  void Untick();
  void UpdateVisual();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;

 private:
  void SetChecked(bool checked, const engine::AudioClipPtr& sound);

  bool isChecked_ = false;
  std::string id_;
  engine::Ref<engine::Animator> anim_;
};

}  // namespace game
