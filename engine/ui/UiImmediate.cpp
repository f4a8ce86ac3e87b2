/*
 * Hands a label to the current world's UiSystem, and does nothing when there is no current world.
 */
#include "engine/ui/UiImmediate.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiImmediate::Label(const Rect2D& pixels, std::string_view text, const TextStyle& style) {
  if (!World::HasCurrent()) return;
  UiSystem::Of(World::Current()).AddImmediateLabel(pixels, text, style);
}

}  // namespace engine
