#pragma once
// Turns the button on its object into an on/off switch: a ticked and an unticked picture, a
// click sound, and `onToggleChanged` raised with the new state at start and after each change.
// With a preference key the state is kept in the store (1 on, anything else off): the first
// start on a fresh install writes the start state, and every change writes the new one; each
// write is saved at once. Without a key the state lives in memory only.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/BoolEvent.h"

namespace engine {
class AudioSource;
class Button;
class Image;
}  // namespace engine

namespace game {

class ToggleButton : public engine::Component {
 public:
  bool startToggled = false;
  bool isToggled = false;
  std::string playerPrefKey;  // empty: not stored
  engine::Ref<engine::Image> targetImage;
  std::string tickedSprite;  // picture names
  std::string untickedSprite;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr toggleClip;
  engine::BoolEvent onToggleChanged;
  engine::Ref<engine::Button> button;  // the one on this object, found at creation

  void OnButtonClick();
  // Changes the state from code or a scene event; the current state changes nothing.
  void SetToggle(bool state);
  void UpdateVisuals();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Takes `state`, stores it, shows it and tells the listeners.
  void Apply(bool state);
};

}  // namespace game
