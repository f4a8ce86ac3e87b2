#include "content/level/ClearOfOverlay.h"

#include <algorithm>
#include <string_view>

#include "content/level/LevelContext.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/ambient/AndroidPerfOverlay.h"

namespace content {
using namespace engine;

float ClearOfOverlay::Shift(const Rect2D& at, const Rect2D& overlay, float gapPixels, float pixelsPerUnit) {
  if (pixelsPerUnit <= 0 || !at.Overlaps(overlay)) return 0;
  return (overlay.Max().y + gapPixels - at.y) / pixelsPerUnit;
}

void KeepPanelsClearOfOverlay(LevelContext& level) {
  for (const char* name : {"TaskPanel", "AmmoPanel", "DetectorPanel"}) {
    Transform* panel = level.Controls()->Find(name);
    if (!panel) {
      Log::Warning(Str("the level has no \"", name, "\" to keep clear of the diagnostics overlay"));
      continue;
    }
    ClearOfOverlay& clear = panel->Object().AddComponent<ClearOfOverlay>();
    // The task panel, tall with four rows, stays above the move stick's ring on a wide phone.
    if (Transform* ring = level.Controls()->Find("MoveStick/MoveBase"); ring && std::string_view(name) == "TaskPanel")
      clear.above = Ref<UiRect>(ring->Object().GetComponent<UiRect>());
  }
}

void ClearOfOverlay::OnStart() {
  if (const UiRect* rect = Object().GetComponent<UiRect>()) ownY_ = rect->anchoredPosition.y;
}

void ClearOfOverlay::OnLateUpdate() {
  UiRect* rect = Object().GetComponent<UiRect>();
  if (!rect) return;
  Transform& t = GetTransform();
  rect->anchoredPosition.y = ownY_;
  // The scale is set only when it changes: setting a transform marks it moved for every system
  // that mirrors placements, and this runs each frame.
  float scale = 1.0f;
  const game::AndroidPerfOverlay* overlay = game::AndroidPerfOverlay::Instance();
  if (overlay && game::AndroidPerfOverlay::showFPS && overlay->IsActiveAndEnabled()) {
    const float pixelsPerUnit = rect->ParentFrame().scale.y;
    const Rect2D block = game::AndroidPerfOverlay::TextRect(Screen::Width(), Screen::Height());
    const float shift = Shift(rect->ScreenRect(), block, gap * pixelsPerUnit, pixelsPerUnit);
    rect->anchoredPosition.y = ownY_ + shift;
    if (above && shift > 0) {
      if (t.LocalScale() != Vec3(1)) t.SetLocalScale(Vec3(1));  // measured at full size
      const Rect2D moved = rect->ScreenRect(), below = above->ScreenRect();
      const float room = below.y - gap * pixelsPerUnit - moved.y;  // from the top it keeps
      if (moved.height > 0 && room < moved.height) scale = std::clamp(room / moved.height, smallest, 1.0f);
    }
  }
  if (above && t.LocalScale() != Vec3(scale, scale, 1)) t.SetLocalScale(Vec3(scale, scale, 1));
}

}  // namespace content
