/*
 * Holds one missing amount and redraws after each change, so label and icon follow currentAmount_.
 */
#include "game/kitchen/IngredientRequirement.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void IngredientRequirement::OnStart() {
  currentAmount_ = requiredAmount;
  UpdateUI();
}

void IngredientRequirement::DecreaseAmount() {
  // Never below 0, so after surplus decreases a single increase shows "x1" again.
  if (currentAmount_ <= 0) return;
  --currentAmount_;
  UpdateUI();
}

void IngredientRequirement::IncreaseAmount() {
  // No upper limit: the amount may pass requiredAmount.
  ++currentAmount_;
  UpdateUI();
}

void IngredientRequirement::UpdateUI() {
  const bool done = currentAmount_ <= 0;
  if (amountText) {
    amountText->Object().SetActive(!done);
    if (!done) amountText->SetText(engine::Str("x", currentAmount_));
  }
  kitchen::SetShown(completedIcon, done);
}

void IngredientRequirement::Report(engine::ReportFields& fields) const {
  fields.Set("requiredAmount", requiredAmount);
  fields.Set("currentAmount", currentAmount_);
  // A finished row can still report "x1", because UpdateUI hides the label without clearing its
  // text.
  fields.Set("amountText", amountText ? std::string_view(amountText->text) : std::string_view());
  fields.Set("done", currentAmount_ <= 0);
}

}  // namespace game
