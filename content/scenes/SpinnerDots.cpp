/*
 * Builds a ring of image dots on an object that also has a LoadingSpinner, then places and fades
 * them from that object's z angle in each late update. The dots' order in the list sets their
 * place in the trail.
 */
#include "content/scenes/SpinnerDots.h"

#include <cmath>

#include "content/level/UiKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/LoadingSpinner.h"

namespace content {
using namespace engine;

SpinnerDots& SpinnerDots::Build(World& world, Transform* parent, int count) {
  SceneObject& o = ui::Rect(world, "Spinner", parent, ui::Place::At({0.5f, 0.62f}, {0, 0}, {120, 120}));
  o.AddComponent<game::LoadingSpinner>();
  SpinnerDots& s = o.AddComponent<SpinnerDots>();
  for (int i = 0; i < count; ++i) {
    Image& dot = ui::Picture(world, "Dot", &o.GetTransform(), ui::Place::At({0.5f, 0.5f}, {0, 0}, {16, 16}),
                             "StickKnob", ui::kTextColour);
    dot.raycastTarget = false;
    s.dots.push_back(Ref<Image>(&dot));
  }
  return s;
}

void SpinnerDots::OnLateUpdate() {
  // The turn about the forward axis, as the interface's y runs down: a negative turn goes clockwise.
  const float turn = -GetTransform().LocalEulerAngles().z * math::kDegToRad;
  const float n = static_cast<float>(dots.size());
  for (size_t i = 0; i < dots.size(); ++i) {
    // A dot that is gone is skipped but still counted in n, so the others keep their spacing.
    if (!dots[i]) continue;
    const float behind = static_cast<float>(i) / n;  // 0 the head, towards 1 the tail
    const float a = turn - behind * 2.0f * math::kPi;
    UiRect* r = dots[i]->Object().GetComponent<UiRect>();
    // At angle 0 the dot is at the top, (0, -radius); a quarter turn puts it at the right.
    if (r) r->anchoredPosition = Vec2(std::sin(a), -std::cos(a)) * radius;
    // Of ten dots, the head has alpha 1 and the last, at 0.9, about 0.24.
    dots[i]->colour.w = 1.0f - 0.85f * behind;
  }
}

}  // namespace content
