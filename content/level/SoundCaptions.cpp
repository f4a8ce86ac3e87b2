/*
 * Polls the cues' tests every frame, runs a countdown for each, and joins the texts still counting
 * into one label, written only when the line changes.
 */
#include "content/level/SoundCaptions.h"

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/language/ScreenTexts.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;

void SoundCaptions::Add(std::string text, std::function<bool()> heard, float holdSeconds) {
  cues.push_back({game::SayEnglish(text), std::move(heard), holdSeconds});
}

void SoundCaptions::OnStart() {
  on_ = Prefs::GetInt(game::PrefKeys::kCaptions, 1) == 1;
  if (line) line->text.clear();
}

void SoundCaptions::OnUpdate() {
  if (!on_) return;
  scratch_.clear();  // keeps its room: nothing is allocated frame after frame
  for (Cue& cue : cues) {
    // Being heard restarts the countdown rather than adding to it: with a hold of 1.5 s the
    // caption goes about 1.5 s after its test was last true.
    if (cue.heard && cue.heard()) cue.shownFor = cue.holdSeconds;
    if (cue.shownFor <= 0) continue;
    cue.shownFor -= Time::DeltaTime();
    if (!scratch_.empty()) scratch_ += "   ";
    scratch_ += cue.text;
  }
  if (scratch_ == text_) return;
  text_ = scratch_;
  if (line) line->text = text_;
}

const std::string& SoundCaptions::Shown() const { return text_; }

void SoundCaptions::Report(ReportFields& fields) const {
  fields.Set("on", on_);
  fields.Set("shown", text_);
}

}  // namespace content
