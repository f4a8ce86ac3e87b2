// The interface: clicks, the task panel and its checklist, skipping, game over and the win.
#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// A button: a crisp, short click with a little tone.
void UiClick(Synth& s, int) {
  s.Click(0.0f, 0.7f, 2500, 0.002f);
  Ping(s, 0.0f, 1200, 0.3f, 0.012f);
}

// Two notes rising (or falling) softly, over a faint breath of air.
void TwoNotes(Synth& s, float first, float second, float whoosh) {
  Note(s, 0.0f, 0.12f, first, Wave::Sine, 0.5f, 0.1f);
  Note(s, 0.1f, 0.3f, second, Wave::Sine, 0.5f, 0.2f);
  Burst(s, 0.0f, 0.3f, 0.1f, FilterMode::BandPass, whoosh, whoosh * 2.0f, 1.0f, 0.08f, 0.1f);
}
void TaskShow(Synth& s, int) { TwoNotes(s, 659.3f, 987.8f, 1500); }
void TaskHide(Synth& s, int) { TwoNotes(s, 987.8f, 659.3f, 3000); }

// A row ticked: a bright plucked step up; unticked: the step down.
void Pluck(Synth& s, float first, float second) {
  Ping(s, 0.0f, first, 0.5f, 0.06f);
  Ping(s, 0.07f, second, 0.5f, 0.15f);
  Ping(s, 0.07f, second * 2.0f, 0.12f, 0.08f);
}
void ChecklistTick(Synth& s, int) { Pluck(s, 1046.5f, 1568.0f); }
void ChecklistUntick(Synth& s, int) { Pluck(s, 784.0f, 523.3f); }

// A row appearing: a soft pop.
void ChecklistSpawn(Synth& s, int) {
  Thump(s, 0.0f, 600, 900, 0.5f, 0.03f);
  Burst(s, 0.0f, 0.05f, 0.15f, FilterMode::BandPass, 2000, 0, 1.0f, 0.002f, 0.02f);
}

// Skipping the intro: a quick rising swoosh with a blip at its end.
void Skip(Synth& s, int) {
  Burst(s, 0.0f, 0.22f, 0.4f, FilterMode::BandPass, 800, 4000, 1.2f, 0.05f, 0.08f);
  Ping(s, 0.18f, 1760, 0.3f, 0.05f);
}

// The run is over: a slow, falling minor arpeggio on a low drone.
void GameOver(Synth& s, int) {
  const float notes[] = {440.0f, 349.2f, 293.7f, 220.0f};
  for (int i = 0; i < 4; ++i) Note(s, 0.3f * i, i == 3 ? 1.0f : 0.35f, notes[i], Wave::Square, 0.22f, i == 3 ? 0.8f : 0.2f);
  s.Add(engine::Tone{.duration = 2.1f, .frequency = 55, .wave = Wave::Saw, .amplitude = 0.3f,
                     .envelope = {.attack = 0.2f, .hold = 1.0f, .release = 0.8f}});
  s.Filter(FilterMode::LowPass, 1800);
}

// The statue taken: a bright major fanfare.
void WinFanfare(Synth& s, int) {
  const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    Note(s, 0.13f * i, i == 3 ? 0.9f : 0.16f, notes[i], Wave::Square, 0.2f, i == 3 ? 0.6f : 0.1f);
    Note(s, 0.13f * i, i == 3 ? 0.9f : 0.16f, notes[i] * 0.5f, Wave::Triangle, 0.3f, i == 3 ? 0.6f : 0.1f);
  }
  s.Filter(FilterMode::LowPass, 4000);
}

constexpr SoundRecipe kRecipes[] = {
    {"ui_click", 1, 0.05f, 0.5f, false, UiClick},
    {"task_show", 1, 0.55f, 0.5f, false, TaskShow},
    {"task_hide", 1, 0.5f, 0.5f, false, TaskHide},
    {"checklist_tick", 1, 0.35f, 0.55f, false, ChecklistTick},
    {"checklist_untick", 1, 0.35f, 0.5f, false, ChecklistUntick},
    {"checklist_spawn", 1, 0.12f, 0.45f, false, ChecklistSpawn},
    {"skip", 1, 0.3f, 0.5f, false, Skip},
    {"game_over", 1, 2.2f, 0.7f, false, GameOver},
    {"win_fanfare", 1, 1.6f, 0.7f, false, WinFanfare},
};

}  // namespace

std::span<const SoundRecipe> InterfaceRecipes() { return kRecipes; }

}  // namespace content::sounds
