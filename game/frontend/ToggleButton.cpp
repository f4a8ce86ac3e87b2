/*
 * Keeps one on/off state in step with a picture, a sound, an optional stored preference and the
 * listeners. Creation hooks up the button's click and start settles the first state. From then on
 * a click and a SetToggle call both end in Apply, which stores, shows and announces the state.
 */
#include "game/frontend/ToggleButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void ToggleButton::OnCreate() {
  button = Object().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning(engine::Str("ToggleButton on \"", Object().Name(), "\" has no button to listen to"));
    return;
  }
  button->onClick.Add(*this, [this] { OnButtonClick(); });
}

void ToggleButton::OnStart() {
  if (playerPrefKey.empty()) {
    isToggled = startToggled;
  } else if (engine::Prefs::HasKey(playerPrefKey)) {
    isToggled = engine::Prefs::GetInt(playerPrefKey) == 1;
  } else {
    isToggled = startToggled;
    engine::Prefs::SetInt(playerPrefKey, isToggled ? 1 : 0);
    engine::Prefs::Save();
  }
  UpdateVisuals();
  onToggleChanged.Invoke(isToggled);
}

void ToggleButton::OnButtonClick() { Apply(!isToggled); }

void ToggleButton::SetToggle(bool state) {
  // Lets a listener hand the state it was just given back to SetToggle: without this return the
  // two would call each other without end.
  if (state == isToggled) return;
  Apply(state);
}

void ToggleButton::Apply(bool state) {
  // Set before the listeners run, so one that reads isToggled sees the new state.
  isToggled = state;
  if (!playerPrefKey.empty()) {
    engine::Prefs::SetInt(playerPrefKey, isToggled ? 1 : 0);
    engine::Prefs::Save();
  }
  UpdateVisuals();
  onToggleChanged.Invoke(isToggled);
}

void ToggleButton::UpdateVisuals() {
  if (targetImage) targetImage->picture = isToggled ? tickedSprite : untickedSprite;
  if (audioSource && toggleClip) audioSource->PlayOneShot(toggleClip);
}

void ToggleButton::Report(engine::ReportFields& fields) const {
  fields.Set("isToggled", isToggled);
  fields.Set("playerPrefKey", playerPrefKey);
}

}  // namespace game
