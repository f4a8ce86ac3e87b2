#include "content/bot/AutoplayBot.h"

#include <cstdio>

#include "content/bot/BotSteps.h"
#include "content/bot/MenuSteps.h"
#include "engine/core/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/HouseAdPanel.h"
#include "engine/ui/UiRect.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;

void AutoplayBot::OnCreate() {
  body_ = std::make_unique<BotBody>(GetWorld(), hands_);
  stepStart_ = Time::GameTime();
}

void AutoplayBot::Say(const std::string& line) {
  char at[32];
  std::snprintf(at, sizeof at, " at %.1f s", Time::GameTime());
  Log::Info("bot: " + line + at);
}

bool AutoplayBot::CloseAdvertisement() {
  if (!GetWorld().FindObjectOfType<HouseAdPanel>()) return false;
  // A player waits for the close button, then taps it; the game behind stands still meanwhile.
  SceneObject* close = GetWorld().Find("CloseButton");
  UiRect* rect = close ? close->GetComponent<UiRect>() : nullptr;
  hands_.BeginFrame();
  if (rect && !hands_.Tapping()) {
    hands_.Tap(*rect);
    if (closing_ != rect) Say("closed an advertisement");
    closing_ = Ref<UiRect>(rect);
  }
  return true;
}

void AutoplayBot::OnUpdate() {
  if (failed_) return;
  if (CloseAdvertisement()) return;
  if (soak && soak->Update(*body_)) return;
  if (Finished()) return;
  // The sticks of the level may come and go with the scene: look them up each frame.
  if (!hands_.moveStick)
    if (SceneObject* o = GetWorld().Find("MoveBase")) hands_.moveStick = Ref<UiRect>(o->GetComponent<UiRect>());
  if (!hands_.lookPad)
    if (SceneObject* o = GetWorld().Find("LookPad")) hands_.lookPad = Ref<UiRect>(o->GetComponent<UiRect>());
  hands_.BeginFrame();
  BotStep& step = *steps[current_];
  // The last life lost: the run is over, whichever step it was at (soaking, SoakRuns replays).
  const game::GameStatusManager* status = game::GameStatusManager::Instance();
  if (status && status->isGameOver) {
    Say("game over: lost the last life while trying to " + step.Goal());
    failed_ = true;
    hands_.ReleaseAll();
    if (quitWhenDone) GetWorld().RequestQuit(1);
    return;
  }
  const StepResult result = step.Update(*body_);
  if (result == StepResult::Running && Time::GameTime() - stepStart_ > step.TimeLimit()) {
    Say("could not " + step.Goal() + " in " + std::to_string(static_cast<int>(step.TimeLimit())) + " s");
    failed_ = true;
  } else if (result == StepResult::Failed) {
    Say("could not " + step.Goal());
    failed_ = true;
  } else if (result == StepResult::Done) {
    Say(step.Achievement());
    ++current_;
    stepStart_ = Time::GameTime();
    if (Finished()) {
      hands_.ReleaseAll();
      // A won run goes back to the menu, where the menu's bot ends the program.
      if (quitWhenDone && !(quitUnlessWon && Prefs::GetInt(game::PrefKeys::kGameWon, 0) == 1)) {
        Say("all " + std::to_string(steps.size()) + " steps done");
        GetWorld().RequestQuit(0);
      }
    }
  }
  if (failed_) {
    hands_.ReleaseAll();
    if (soak) soak->Stuck(GetWorld(), "could not " + step.Goal());
    else if (quitWhenDone) GetWorld().RequestQuit(1);
  }
}

void AutoplayBot::Report(ReportFields& f) const {
  f.Set("stepsDone", static_cast<int>(current_));
  f.Set("steps", static_cast<int>(steps.size()));
  f.Set("failed", failed_);
  f.Set("current", Finished() ? std::string() : steps[current_]->Goal());
}

void InstallAutoplay(World& world, bool soak) {
  World* w = &world;
  auto played = std::make_shared<bool>(false);  // a level has been loaded in this run
  std::shared_ptr<SoakRuns> runs = soak ? std::make_shared<SoakRuns>() : nullptr;
  world.sceneLoaded.Add([w, played, runs](const SceneInfo& scene) {
    // Back in the menu after a won run: the bot looks at the congratulations and the records, and
    // the program ends there; otherwise leaving the menu is a step of its own and it ends in the level.
    // Soaking, the menu after a win is the start of the next run like any other.
    const bool menu = scene.number == 0;
    const bool afterWin = !runs && menu && *played && Prefs::GetInt(game::PrefKeys::kGameWon, 0) == 1;
    if (!menu) *played = true;
    std::vector<std::unique_ptr<BotStep>> steps;
    if (afterWin) steps.push_back(ReachMainMenu());
    else steps = menu ? MenuSteps() : LevelSteps();
    SceneObject& o = w->CreateObject("AutoplayBot");
    AutoplayBot& bot = o.AddComponent<AutoplayBot>();
    bot.steps = std::move(steps);
    bot.quitWhenDone = !runs && (!menu || afterWin);
    bot.quitUnlessWon = !menu;
    bot.soak = runs;
    if (runs && !menu) runs->RunStarted();
  });
}

}  // namespace content
