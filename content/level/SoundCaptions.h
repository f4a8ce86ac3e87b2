#pragma once
// Captions for a player who cannot hear: one short line at the bottom of the screen that names
// the sounds they would miss ("[footsteps nearby]"). Each cue is a test of what is sounding now
// and its text; a cue stays up for `holdSeconds` after it was last heard, so steps a moment
// apart read as one, and the line lists every cue up, in the order they were added. Off when
// the preference "Captions" is 0. The sounds' owners know nothing of it: it only listens.
// Cues are added in English and shown in the player's language.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace content {

class SoundCaptions : public engine::Component {
 public:
  struct Cue {
    std::string text;
    std::function<bool()> heard;  // true while the sound is heard
    float holdSeconds = 1.5f;
    float shownFor = 0;  // seconds left on screen
  };

  engine::Ref<engine::Label> line;
  std::vector<Cue> cues;

  void Add(std::string text, std::function<bool()> heard, float holdSeconds = 1.5f);
  const std::string& Shown() const;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool on_ = true;
  std::string text_, scratch_;
};

}  // namespace content
