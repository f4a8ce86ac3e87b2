#pragma once
// The steps the bot knows, each a small readable unit.
#include <functional>
#include <string>

#include "content/bot/BotStep.h"

namespace content {

// Taps a button found by its object's name once it is shown and pressable.
class TapButtonStep : public BotStep {
 public:
  TapButtonStep(std::string buttonName, std::string achievement) : name_(std::move(buttonName)), said_(std::move(achievement)) {}
  std::string Goal() const override { return "press " + name_; }
  std::string Achievement() const override { return said_; }
  StepResult Update(BotBody& body) override;

 private:
  std::string name_, said_;
};

}  // namespace content

namespace engine {
class SceneObject;
}

namespace content {

// Walks up to an object, looks at it until the crosshair rests on it, and taps interact; the
// goal is met when `done` says so. The base of picking up, collecting and buying.
class UseObjectStep : public BotStep {
 public:
  using Pick = std::function<engine::SceneObject*(engine::World&, const engine::Vec3& from)>;
  using Check = std::function<bool(engine::World&)>;
  UseObjectStep(std::string goal, std::string achievement, Pick pick, Check done)
      : goal_(std::move(goal)), said_(std::move(achievement)), pick_(std::move(pick)), done_(std::move(done)) {}
  std::string Goal() const override { return goal_; }
  std::string Achievement() const override { return said_; }
  StepResult Update(BotBody& body) override;

 private:
  std::string goal_, said_;
  Pick pick_;
  Check done_;
  int cooldown_ = 0;
  // Looked at but not found by the crosshair (something in front of it): tried from another side.
  int unseenFrames_ = 0;
  int side_ = 0;  // 0 straight on, then the four sides round it
};

// Whether the hand could reach something there from walkable ground: one that slipped through the
// ground and keeps falling is out of reach for good.
bool WithinReach(engine::World& w, const engine::Vec3& at);
// The nearest active object of that name that lies loose (not in the hand, not for sale) and within reach.
engine::SceneObject* NearestLoose(engine::World& w, const std::string& name, const engine::Vec3& from);

std::unique_ptr<BotStep> PickUp(const std::string& name);
std::unique_ptr<BotStep> DropCarried();
std::unique_ptr<BotStep> CollectAllMoney();
std::unique_ptr<BotStep> Buy(const std::string& name);
// Tries to buy with too little money: done once the wallet says the balance is short.
std::unique_ptr<BotStep> TryToBuyWhenShort(const std::string& name);

}  // namespace content
