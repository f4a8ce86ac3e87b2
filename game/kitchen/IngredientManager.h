#pragma once
// The floating counter panel over a station: one IngredientRequirement per thing the station
// still needs, addressed by its place in `ingredients`. Stations count down (the furnace and the
// truck bed also back up); each frame the panel turns to stay readable from the player's view.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class IngredientRequirement;

class IngredientManager : public engine::Component {
 public:
  std::vector<engine::Ref<IngredientRequirement>> ingredients;

  // One fewer missing for counter `index`; an index outside the list or a counter at 0: nothing.
  void DecreaseIngredient(int index);
  // One more missing for counter `index`; an index outside the list: nothing.
  void IncreaseIngredient(int index);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  IngredientRequirement* Counter(int index) const;

  engine::Ref<engine::SceneObject> player_;  // the player's view
};

}  // namespace game
