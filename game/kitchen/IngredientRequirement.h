#pragma once
// One row of a station's floating counter panel: how many of one thing the station still needs,
// shown as "x3", or the done icon once nothing is missing. Starts full on its first frame.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class IngredientRequirement : public engine::Component {
 public:
  int requiredAmount = 1;
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::SceneObject> completedIcon;

  // One fewer missing; nothing at 0.
  void DecreaseAmount();
  // One more missing.
  void IncreaseAmount();
  // The text's object and "x<n>" while something is missing, else the done icon alone.
  void UpdateUI();
  int CurrentAmount() const { return currentAmount_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;

 private:
  int currentAmount_ = 0;
};

}  // namespace game
