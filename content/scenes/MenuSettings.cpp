/*
 * Fills the settings panel with rows and keeps the menu's texts in the chosen language.
 * MenuWording pairs each label with a function that makes its text, and Refresh runs those
 * functions again. BuildSettingsRows makes the rows from top to bottom through Rows, a helper that
 * lives just as long as that call. A stepper or chooser doesn't keep its value: a click stores the
 * new one, and the caption is then made afresh from what is stored.
 */
#include "content/scenes/MenuSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/level/UiKit.h"
#include "content/scenes/PlayerSettings.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "engine/ui/Label.h"
#include "game/frontend/ToggleButton.h"
#include "game/player/JoystickRight.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;
using ui::Place;
namespace Keys = game::PrefKeys;

// Keeps both strings inside the function, which picks one each time it runs, so a later Refresh
// finds the language of that moment. The result is copied into a std::string and doesn't point
// into the closure.
Label& MenuWording::Add(Label& label, std::string english, std::string turkish) {
  return Add(label, [english = std::move(english), turkish = std::move(turkish)] {
    return std::string(InLanguage(english.c_str(), turkish.c_str()));
  });
}

Label& MenuWording::Add(Label& label, std::function<std::string()> text) {
  // The text is made before the function is moved into the list; after the move it could no longer
  // be relied on to be callable.
  label.SetText(text());
  entries_.push_back({Ref<Label>(&label), std::move(text)});
  return label;
}

void MenuWording::Refresh() const {
  // Labels may be destroyed while their entries stay, so each reference is tested first.
  for (const Entry& e : entries_)
    if (e.label) e.label->SetText(e.text());
}

std::string DifficultyName(int difficulty) {
  switch (difficulty) {
    case 1: return InLanguage("Easy", "Kolay");
    case 3: return InLanguage("Hard", "Zor");
    // Takes in 2 and any value out of range, so a stray stored number still shows a name.
    default: return InLanguage("Medium", "Orta");
  }
}

std::string SensitivityText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s: %.2f", InLanguage("Look Sensitivity", "Bakış Hassasiyeti"),
                static_cast<double>(value));
  return text;
}

std::string VolumeText(float volume) {
  // Rounds instead of cutting: 0.696 shows as 70, not 69.
  const int percent = static_cast<int>(std::lround(volume * 100.0f));
  char text[64];
  // Turkish writes the percent sign before the number, so the whole format differs and not just
  // the words: 0.5 gives "%50" here and "50%" in English.
  if (StoredLanguage() == "tr") std::snprintf(text, sizeof text, "Ses Düzeyi: %%%d", percent);
  else std::snprintf(text, sizeof text, "Sound Volume: %d%%", percent);
  return text;
}

namespace {

constexpr float kRowHeight = 72.0f;

// The handlers made here outlive this struct. They therefore capture copies and references of
// their own, never this.
struct Rows {
  World& w;
  Transform* panel;
  std::shared_ptr<MenuWording> wording;
  AudioSource* clicks;
  int next = 0;

  // Offsets from the panel's centre, growing downwards. The first row is at -340 and the ninth,
  // the last one used, at -340 + 8 * 72 = 236. The credits line lies at 340, so there is little
  // room for more.
  float Y() const { return -340.0f + kRowHeight * static_cast<float>(next); }
  Label& Caption(const char* english, const char* turkish, float y) {
    Label& l = ui::Text(w, "RowText", panel, Place::At({0.5f, 0.5f}, {-180, y}, {640, 80}), "", 40,
                        TextAlign::Left);
    return wording->Add(l, english, turkish);
  }
  void Toggle(const char* name, const char* english, const char* turkish, const char* key, bool startOn,
              std::function<void(bool)> changed = {}) {
    // The position is read before next is raised; the other way round the row would land one place
    // too low.
    const float y = Y();
    ++next;
    Caption(english, turkish, y);
    Button& b = ui::MakeButton(w, name, panel, Place::At({0.5f, 0.5f}, {330, y}, {64, 64}), "", "CheckBox");
    game::ToggleButton& t = b.Object().AddComponent<game::ToggleButton>();
    // The row itself stores nothing: the key and the starting state are handed to the
    // ToggleButton.
    t.playerPrefKey = key;
    t.startToggled = startOn;
    t.targetImage = Ref<Image>(b.GetTransform().Find("Icon")->Object().GetComponent<Image>());
    t.tickedSprite = "TickMark";
    t.untickedSprite = "CheckBox";
    t.audioSource = Ref<AudioSource>(clicks);
    t.toggleClip = SoundBank::Get("ui_click");
    // An empty function is not registered. Fullscreen is the one row that passes a function, since
    // its change has to act at once.
    if (changed) t.onToggleChanged.Add(t, std::move(changed));
  }
  // A caption that shows a value, with "-" and "+" beside it.
  void Stepper(const char* name, std::function<std::string()> text, std::function<void(int)> step) {
    const float y = Y();
    ++next;
    Label& l = ui::Text(w, std::string(name) + "Text", panel, Place::At({0.5f, 0.5f}, {-180, y}, {640, 80}), "", 40,
                        TextAlign::Left);
    wording->Add(l, text);
    Ref<Label> label(&l);
    // The buttons cover 190 to 310 and 350 to 470, the same span as a chooser's single button, so
    // the right-hand column lines up.
    for (int dir : {-1, 1}) {
      Button& b = ui::MakeButton(w, std::string(name) + (dir < 0 ? "Down" : "Up"), panel,
                                 Place::At({0.5f, 0.5f}, {dir < 0 ? 250.0f : 410.0f, y}, {120, 62}), dir < 0 ? "-" : "+");
      b.onClick.Add(b, [label, text, step, dir, clicks = Ref<AudioSource>(clicks)] {
        if (clicks) clicks->PlayOneShot(SoundBank::Get("ui_click"));
        // The step comes first because text() reads the stored value again. At a sensitivity of
        // 2.00 a "+" asks for 2.25, 2.00 is stored, and the caption shows 2.00.
        step(dir);
        if (label) label->SetText(text());
      });
    }
  }
  // A caption with a button that shows the current choice and goes on to the next.
  Label& Chooser(const char* name, const char* english, const char* turkish, std::function<std::string()> text,
                 std::function<void()> next_) {
    const float y = Y();
    ++next;
    Caption(english, turkish, y);
    Button& b = ui::MakeButton(w, name, panel, Place::At({0.5f, 0.5f}, {330, y}, {280, 62}), text());
    Ref<Label> caption(b.GetTransform().Find("Caption")->Object().GetComponent<Label>());
    // Registered with the wording as well, since the name of the choice, such as "Medium", changes
    // with the language too.
    wording->Add(*caption, text);
    b.onClick.Add(b, [caption, text, next_, clicks = Ref<AudioSource>(clicks)] {
      if (clicks) clicks->PlayOneShot(SoundBank::Get("ui_click"));
      next_();
      if (caption) caption->SetText(text());
    });
    return *caption;
  }
};

}  // namespace

void BuildSettingsRows(World& world, Transform* panel, const std::shared_ptr<MenuWording>& wording,
                       AudioSource* clicks) {
  Rows rows{world, panel, wording, clicks};
  rows.Toggle("TimerToggle", "Run timer", "Süre sayacı", Keys::kTimerEnabled, false);
  rows.Toggle("StickyToggle", "Floating move stick", "Serbest hareket çubuğu", Keys::kStickJoystick, false);
  // On for a new player, so the first run shows the task panel.
  rows.Toggle("TutorialToggle", "Tutorial", "Eğitim", Keys::kTutorialEnabled, true);
  rows.Toggle("CaptionsToggle", "Sound captions", "Ses altyazıları", Keys::kCaptions, true);
  rows.Toggle("FullscreenToggle", "Fullscreen", "Tam ekran", Keys::kFullscreen, false,
              [](bool on) { Screen::SetFullscreen(on); });
  rows.Stepper("Sens", [] { return SensitivityText(game::JoystickRight::StoredSensitivity()); },
               [](int dir) {
                 const float v = game::JoystickRight::StoredSensitivity() + 0.25f * static_cast<float>(dir);
                 Prefs::SetFloat(Keys::kLookSens, std::clamp(v, 0.5f, 2.0f));
                 Prefs::Save();
               });
  rows.Stepper("Volume", [] { return VolumeText(StoredVolume()); },
               [](int dir) { StoreVolume(StoredVolume() + kVolumeStep * static_cast<float>(dir)); });
  rows.Chooser("DifficultyButton", "Difficulty", "Zorluk",
               [] { return DifficultyName(Prefs::GetInt(Keys::kDifficulty, Keys::kDefaultDifficulty)); },
               [] {
                 const int d = Prefs::GetInt(Keys::kDifficulty, Keys::kDefaultDifficulty);
                 // Goes round 1, 2, 3 and back to 1. A value outside that range, which is shown as
                 // Medium, also goes to 1.
                 Prefs::SetInt(Keys::kDifficulty, d >= 3 || d < 1 ? 1 : d + 1);
                 Prefs::Save();
               });
  // Captured by value in the handler below, this copy keeps the wording alive as long as the
  // button's handler exists.
  std::shared_ptr<MenuWording> words = wording;
  rows.Chooser("LanguageButton", "Language", "Dil", [] { return std::string(InLanguage("English", "Türkçe")); },
               [words] {
                 // The new language must be stored before Refresh, because the texts look it up
                 // while they are being made.
                 Prefs::SetInt(Keys::kLanguage, StoredLanguage() == "tr" ? 0 : 1);
                 Prefs::Save();
                 words->Refresh();
               });
}

}  // namespace content
