/*
 * Builds a coloured strip with a caption against one edge of the screen, on a layer of its own.
 * The layer is the root of it all, and the Ref to it is the only state: while it is held a further
 * Load does nothing, and after Destroy a Load can build again.
 */
#include "engine/services/HouseAdBanner.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceUi.h"
#include "engine/ui/UiRect.h"

namespace engine {

HouseAdBanner::HouseAdBanner(std::string text, BannerPosition position, bool fills)
    : text_(std::move(text)), position_(position), fills_(fills) {}

HouseAdBanner::~HouseAdBanner() { Destroy(); }

void HouseAdBanner::Load(const AdRequest& /*request*/) {
  if (strip_) return;
  if (!fills_) {
    Log::Warning("ads: no house banner to show (no fill)");
    return;
  }
  if (!World::HasCurrent()) return;
  World& world = World::Current();
  WorldBatch batch(world);
  SceneObject& layer = ServiceUi::Layer(world, "HouseAdBanner", ServiceUi::kLayerOrder - 1);
  const bool top = position_ == BannerPosition::Top;
  // Both anchors share one y (0 for the top, 1 for the bottom), so the anchors give no height and
  // sizeDelta supplies all 64 units.
  SceneObject& strip = ServiceUi::Box(world, "Strip", layer.GetTransform(), Vec2(0, top ? 0.0f : 1.0f),
                                      Vec2(1, top ? 0.0f : 1.0f), Vec4(0.08f, 0.07f, 0.06f, 0.95f));
  UiRect* rect = strip.GetComponent<UiRect>();
  // The pivot lies on the same edge, so the strip extends into the screen and not half beyond it.
  rect->pivot = Vec2(0.5f, top ? 0.0f : 1.0f);
  rect->sizeDelta = Vec2(0, kStripHeight);
  ServiceUi::Caption(world, "Text", strip.GetTransform(), Vec2(0), Vec2(1), text_, 30);
  strip_ = &layer;
}

void HouseAdBanner::Destroy() {
  if (SceneObject* layer = strip_.Get()) layer->GetWorld().Destroy(*layer);
  strip_.Reset();
}

}  // namespace engine
