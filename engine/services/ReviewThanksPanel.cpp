/*
 * Shows a card for a set time and reports its end from OnDestroy alone, so that running out of
 * time and being destroyed from elsewhere take the same path. Open supplies the time and the
 * callback, and OnUpdate counts down.
 */
#include "engine/services/ReviewThanksPanel.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceUi.h"

namespace engine {

ReviewThanksPanel& ReviewThanksPanel::Open(World& world, float seconds, const std::string& text,
                                           std::function<void()> done) {
  WorldBatch batch(world);
  SceneObject& layer = ServiceUi::Layer(world, "ReviewThanks");
  ReviewThanksPanel& panel = layer.AddComponent<ReviewThanksPanel>();
  panel.remaining_ = seconds;
  panel.done_ = std::move(done);
  SceneObject& card = ServiceUi::Box(world, "Card", layer.GetTransform(), Vec2(0.35f, 0.42f), Vec2(0.65f, 0.58f),
                                     Vec4(0.1f, 0.1f, 0.12f, 0.95f));
  ServiceUi::Caption(world, "Text", card.GetTransform(), Vec2(0), Vec2(1), text, 48);
  return panel;
}

void ReviewThanksPanel::OnUpdate() {
  remaining_ -= Time::UnscaledDeltaTime();
  // A time of zero or less ends the panel at its first update. The check avoids asking again for a
  // destruction already pending.
  if (remaining_ <= 0 && !Object().IsDestroyPending()) GetWorld().Destroy(Object());
}

void ReviewThanksPanel::OnDestroy() {
  // Emptied before the call, so the callback cannot run a second time.
  if (auto done = std::exchange(done_, nullptr)) done();
}

}  // namespace engine
