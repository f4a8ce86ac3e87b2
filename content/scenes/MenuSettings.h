#pragma once
// The menu's settings, each kept at once in the preference store: the run timer, the sticky
// stick, the tutorial (on for a new player), the monster's sound captions, the desktop's
// fullscreen (toggles); the look sensitivity and the sound volume (steppers); the monster's
// difficulty and the language (buttons that go round their choices). The menu's texts follow
// the language at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace content {

// The menu's texts in both languages, rewritten when the language changes.
class MenuWording {
 public:
  engine::Label& Add(engine::Label& label, std::string english, std::string turkish);
  // A text made anew each time (a value with its caption).
  engine::Label& Add(engine::Label& label, std::function<std::string()> text);
  void Refresh() const;

 private:
  struct Entry {
    engine::Ref<engine::Label> label;
    std::function<std::string()> text;
  };
  std::vector<Entry> entries_;
};

// The difficulty's name for a stored value (1 Easy, 2 Medium, 3 Hard) in the stored language.
std::string DifficultyName(int difficulty);
// The look sensitivity and volume texts.
std::string SensitivityText(float value);
std::string VolumeText(float volume);

// Builds the rows into `panel` (canvas units, 1920 × 1080), the clicks on `clicks`.
void BuildSettingsRows(engine::World& world, engine::Transform* panel, const std::shared_ptr<MenuWording>& wording,
                       engine::AudioSource* clicks);

}  // namespace content
