/*
 * Passes amount changes to the panel's rows by index and turns the panel with the player's view.
 * Both change methods go through Counter, whose null result makes them do nothing. The view is
 * fetched once, in OnStart; without it the panel keeps its rotation.
 */
#include "game/kitchen/IngredientManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/IngredientRequirement.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr float kNearSquared = 0.01f;  // closer than 0.1 m the panel keeps its orientation

}  // namespace

void IngredientManager::OnStart() {
  if (const PlayerController* player = PlayerController::Instance()) player_ = player->cameraTransform;
}

void IngredientManager::OnUpdate() {
  const engine::SceneObject* view = player_.Get();
  if (!view) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 toPlayer = view->GetTransform().Position() - t.Position();
  // Compares squares to avoid a root: at 0.05 m, 0.0025 is below 0.01. It also keeps a zero
  // direction out of LookRotation.
  if (glm::dot(toPlayer, toPlayer) < kNearSquared) return;
  // Negated, so the panel's forward axis points away from the player.
  t.SetRotation(engine::math::LookRotation(-toPlayer, engine::math::kUp));
}

IngredientRequirement* IngredientManager::Counter(int index) const {
  // Must precede the cast below, which would turn a negative index into a huge one.
  if (index < 0 || index >= static_cast<int>(ingredients.size())) return nullptr;
  IngredientRequirement* counter = ingredients[static_cast<size_t>(index)].Get();
  if (!counter)
    engine::Log::Warning(engine::Str("counter panel ", kitchen::Where(Object()), " has no counter ", index));
  return counter;
}

void IngredientManager::DecreaseIngredient(int index) {
  if (IngredientRequirement* counter = Counter(index)) counter->DecreaseAmount();
}

void IngredientManager::IncreaseIngredient(int index) {
  if (IngredientRequirement* counter = Counter(index)) counter->IncreaseAmount();
}

void IngredientManager::Report(engine::ReportFields& fields) const {
  engine::ReportList counts;
  // An empty entry reports 0, so list positions still match the indexes.
  for (const engine::Ref<IngredientRequirement>& counter : ingredients)
    counts.push_back(engine::ReportValue{static_cast<long long>(counter ? counter->CurrentAmount() : 0)});
  fields.Set("currentAmounts", engine::ReportValue{std::move(counts)});
}

}  // namespace game
