/*
 * Drives the menu by looking at which panels are fully opaque: a prompt is tapped away, and the
 * step ends once the main panel shows with no prompt over it. Each closed prompt adds to the text
 * the step reports at the end.
 */
#include "content/bot/MenuSteps.h"

#include <string>

#include "content/bot/BotSteps.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PanelGroup.h"

namespace content {
using namespace engine;

namespace {

class ReachMainMenuStep : public BotStep {
 public:
  std::string Goal() const override { return "reach the main menu"; }
  std::string Achievement() const override { return seen_.empty() ? "saw the menu" : "saw the menu after " + seen_; }
  StepResult Update(BotBody& body) override {
    // A panel that is absent or still fading counts as not shown, so no tap goes to one before its
    // alpha reaches 1.
    const auto shown = [&body](const char* name) {
      SceneObject* o = body.World().Find(name);
      return o && PanelGroup::StateAt(*o).alpha >= 1.0f;
    };
    if (cooldown_ > 0) {
      --cooldown_;  // let the tap land before looking again
      return StepResult::Running;
    }
    // Prompts come before the main panel, or the step could end with one still open.
    if (shown("RateUsPanel")) return Press(body, "RateUsClose", "the rating prompt");
    if (shown("CongratulationsPanel")) return Press(body, "CongratulationsContinue", "the congratulations");
    return shown("MainMenuPanel") ? StepResult::Done : StepResult::Running;
  }

 private:
  StepResult Press(BotBody& body, const char* button, const char* what) {
    if (TapButtonStep(button, "").Update(body) == StepResult::Done) {
      // With both prompts closed, congratulations first, this reads "the congratulations and the
      // rating prompt".
      seen_ += (seen_.empty() ? "" : " and ") + std::string(what);
      cooldown_ = 10;
    }
    return StepResult::Running;
  }
  std::string seen_;
  int cooldown_ = 0;
};

}  // namespace

std::unique_ptr<BotStep> ReachMainMenu() { return std::make_unique<ReachMainMenuStep>(); }

}  // namespace content
