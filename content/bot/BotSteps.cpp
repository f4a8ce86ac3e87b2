#include "content/bot/BotSteps.h"

#include "content/bot/AutoplayBot.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"

namespace content {
using namespace engine;

StepResult TapButtonStep::Update(BotBody& body) {
  SceneObject* o = body.World().Find(name_);
  if (!o) return StepResult::Running;
  Button* button = o->GetComponent<Button>();
  UiRect* rect = o->GetComponent<UiRect>();
  if (!button || !rect || !button->IsInteractable() || PanelGroup::StateAt(*o).alpha < 0.5f) return StepResult::Running;
  // Done once the finger is down: a button that changes the scene takes the bot with it.
  body.Hands().Tap(*rect);
  return StepResult::Done;
}

StepResult WalkToStep::Update(BotBody& body) {
  SceneObject* o = body.World().Find(name_);
  if (!o) return StepResult::Running;
  return body.WalkTo(o->GetTransform().Position(), reach_) ? StepResult::Done : StepResult::Running;
}

std::vector<std::unique_ptr<BotStep>> MenuSteps() {
  std::vector<std::unique_ptr<BotStep>> steps;
  steps.push_back(std::make_unique<TapButtonStep>("PlayButton", "pressed Play"));
  return steps;
}

std::vector<std::unique_ptr<BotStep>> LevelSteps() {
  std::vector<std::unique_ptr<BotStep>> steps;
  steps.push_back(std::make_unique<WalkToStep>("MarketSquare", 4.0f));
  return steps;
}

}  // namespace content
