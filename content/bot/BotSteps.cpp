#include "content/bot/BotSteps.h"

#include "content/bot/AutoplayBot.h"
#include "content/bot/KitchenSteps.h"
#include "content/bot/MonsterWatch.h"
#include "content/bot/ToolSteps.h"
#include "content/bot/MenuSteps.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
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

namespace {
constexpr float kSideDistance = 1.4f;  // metres from it to stand when trying another side
constexpr int kUnseenFrames = 90;
}  // namespace

StepResult UseObjectStep::Update(BotBody& body) {
  if (done_(body.World())) {
    body.StandStill();
    body.Hands().LiftLook();
    return StepResult::Done;
  }
  SceneObject* target = pick_(body.World(), body.Feet());
  if (!target) {
    // Nothing to go to (yet): the stick let go, not left pushed the way the last walk went.
    body.StandStill();
    return StepResult::Running;
  }
  const Vec3 at = target->GetTransform().Position();
  // Within reach of the crosshair (3 units from the eye), far enough not to look straight down;
  // held off by a fence or a table's edge, it tries from where it stands when that is near enough.
  // Seen from another side once the crosshair keeps missing it from here.
  const Vec3 stand = side_ == 0 ? at : at + glm::angleAxis(glm::radians(90.0f * side_), Vec3(0, 1, 0)) * Vec3(kSideDistance, 0, 0);
  const bool nearEnough = glm::length(Vec2(at.x - body.Feet().x, at.z - body.Feet().z)) < 2.6f;
  if (body.Stuck() && nearEnough)
    body.StandStill();
  else if (!body.WalkTo(stand, side_ == 0 ? 1.9f : 0.3f))
    return StepResult::Running;
  const bool aimed = body.LookAt(at, 1.0f);
  if (cooldown_ > 0) {
    --cooldown_;
    return StepResult::Running;
  }
  // Tap as soon as the crosshair rests on it, as a player would.
  game::InteractionController* eye = game::InteractionController::Instance();
  if (!eye || eye->Target() != target || !eye->InteractButtonShown()) {
    if (aimed && ++unseenFrames_ > kUnseenFrames) {
      side_ = (side_ + 1) % 5;
      unseenFrames_ = 0;
    }
    return StepResult::Running;
  }
  SceneObject* button = body.World().Find("InteractButton");
  if (!button) return StepResult::Running;
  body.Hands().Tap(*button->GetComponent<UiRect>());
  cooldown_ = 10;  // let the tap land before looking again
  return StepResult::Running;
}

namespace {
game::PickupSystem* Hand() { return game::PickupSystem::Instance(); }
constexpr float kReachFromGround = 3.0f;  // metres from walkable ground to something the hand can take
}  // namespace

bool WithinReach(World& w, const Vec3& at) { return NavigationWorld::Of(w).SamplePosition(at, kReachFromGround).has_value(); }

SceneObject* NearestLoose(World& w, const std::string& name, const Vec3& from) {
  SceneObject* best = nullptr;
  float bestDistance = 1e9f;
  for (const auto& o : w.Objects()) {
    if (!o || o->Name() != name || !o->ActiveInHierarchy() || o->IsDestroyPending()) continue;
    // Goods for sale are bought, and a model with nothing to hit (the pide shown on the truck's
    // bed) is not there to be taken.
    if (o->GetComponent<game::BuyableItem>() || !o->GetComponent<Collider>()) continue;
    if (Hand() && Hand()->GetCarriedObject() == o.get()) continue;
    const float d = glm::length(o->GetTransform().Position() - from);
    if (d < bestDistance && !WithinReach(w, o->GetTransform().Position())) continue;
    if (d < bestDistance) {
      bestDistance = d;
      best = o.get();
    }
  }
  return best;
}

namespace {

// The goods of that name still on sale.
UseObjectStep::Pick ForSale(const std::string& name) {
  return [name](World& w, const Vec3&) -> SceneObject* {
    for (const auto& o : w.Objects())
      if (o && o->Name() == name && o->ActiveInHierarchy() && o->GetComponent<game::BuyableItem>()) return o.get();
    return nullptr;
  };
}

}  // namespace

std::unique_ptr<BotStep> PickUp(const std::string& name) {
  return std::make_unique<UseObjectStep>(
      "pick up " + name, "picked up " + name,
      [name](World& w, const Vec3& from) { return NearestLoose(w, name, from); },
      [name](World&) { return Hand() && Hand()->GetCarriedObject() && Hand()->GetCarriedObject()->Name() == name; });
}

class DropStep : public BotStep {
 public:
  std::string Goal() const override { return "drop what the hand holds"; }
  std::string Achievement() const override { return "dropped " + dropped_; }
  StepResult Update(BotBody& body) override {
    game::PickupSystem* hand = Hand();
    if (!hand || !hand->GetCarriedObject()) return StepResult::Done;
    dropped_ = hand->GetCarriedObject()->Name();
    SceneObject* button = body.World().Find("DropButton");
    if (button && !body.Hands().Tapping()) body.Hands().Tap(*button->GetComponent<UiRect>());
    return StepResult::Running;
  }

 private:
  std::string dropped_;
};

std::unique_ptr<BotStep> DropCarried() { return std::make_unique<DropStep>(); }

std::unique_ptr<BotStep> CollectAllMoney() {
  return std::make_unique<UseObjectStep>(
      "collect the money lying about", "collected the money lying about",
      [](World& w, const Vec3& from) { return NearestLoose(w, "Money", from); },
      [](World& w) {
        game::MoneyController* wallet = game::MoneyController::Instance();
        return !NearestLoose(w, "Money", Vec3(0)) && wallet && !wallet->IsAnimating();
      });
}

std::unique_ptr<BotStep> Buy(const std::string& name) {
  return std::make_unique<UseObjectStep>(
      "buy " + name, "bought " + name, ForSale(name), [name](World&) {
        game::PickupSystem* hand = Hand();
        SceneObject* held = hand ? hand->GetCarriedObject() : nullptr;
        return held && held->Name() == name && !held->GetComponent<game::BuyableItem>();
      });
}

std::unique_ptr<BotStep> TryToBuyWhenShort(const std::string& name) {
  return std::make_unique<UseObjectStep>(
      "be told the balance is short", "was told \"" + std::string(game::InteractionController::kInsufficientBalance) + "\"",
      ForSale(name), [](World& w) {
        SceneObject* notice = w.Find("InsufficientBalance");
        const Label* text = notice ? notice->GetComponent<Label>() : nullptr;
        return text && text->text == game::InteractionController::kInsufficientBalance && text->style.colour.a > 0.5f;
      });
}

std::vector<std::unique_ptr<BotStep>> MenuSteps() {
  std::vector<std::unique_ptr<BotStep>> steps;
  steps.push_back(ReachMainMenu());
  steps.push_back(std::make_unique<TapButtonStep>("PlayButton", "pressed Play"));
  return steps;
}

std::vector<std::unique_ptr<BotStep>> LevelSteps() {
  std::vector<std::unique_ptr<BotStep>> steps;
  steps.push_back(std::make_unique<TapButtonStep>("IntroSkipButton", "skipped the intro"));
  steps.push_back(PickUp("Flour"));
  steps.push_back(DropCarried());
  steps.push_back(PickUp("Egg"));
  steps.push_back(DropCarried());
  steps.push_back(CollectAllMoney());
  steps.push_back(Buy("Flour"));
  steps.push_back(DropCarried());
  steps.push_back(TryToBuyWhenShort("Flour"));
  AddKitchenChain(steps);
  AddToolsChain(steps);
  // Kept watch on throughout: the monster wakes while the bot is about the farm.
  return KeepingWatch(std::move(steps), std::make_shared<MonsterWatch>());
}

}  // namespace content
