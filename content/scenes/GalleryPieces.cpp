/*
 * Turns the stands, draws their names and moves the camera along its stops. Labels work out their
 * place and size from the main camera whenever they are drawn, while the tour's pose follows from
 * `frame` alone, so setting that number jumps to any point of it.
 */
#include "content/scenes/GalleryPieces.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImmediate.h"

namespace content {
using namespace engine;

void Turntable::OnUpdate() {
  Transform& t = GetTransform();
  // Scaling by the frame's duration keeps the speed independent of frame rate: 20 degrees a second
  // is a full turn in 18 seconds.
  t.SetLocalRotation(math::FromEuler({0, degreesPerSecond * Time::DeltaTime(), 0}) * t.LocalRotation());
}

float GalleryLabel::FontSize() const {
  const Camera* camera = Camera::Main(GetWorld());
  const float screen = static_cast<float>(Screen::Height());
  if (!camera) return screen / 26.0f;
  const float distance = glm::length(camera->GetTransform().Position() - GetTransform().Position());
  const float least = std::max(11.0f, screen / 60.0f);  // still readable far away
  // On a 1080-pixel screen this gives about 41.5 up to 3.5 m; at 10 m the 14.5 is raised to 18.
  // The inner max keeps the clamp's bounds in order on very small screens.
  return std::clamp(screen / 26.0f * 3.5f / std::max(distance, 0.1f), least, std::max(least, screen / 26.0f));
}

Rect2D GalleryLabel::ScreenRect() const {
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return {};
  const Vec3 foot = GetTransform().Position();
  const auto at = camera->WorldToScreenPoint(foot);
  const auto side = camera->WorldToScreenPoint(foot + camera->GetTransform().Right() * slotWidth);
  if (!at || !side) return {};
  const float font = FontSize(), slot = glm::length(Vec2(*side) - Vec2(*at));
  // Names wider than their place in the row take turns on two lines, so neighbours never overlap.
  const float width = std::max(slot, 10.0f * font);
  const float drop = slot < 8.0f * font ? static_cast<float>(lane % 2) * font * 1.3f : 0.0f;
  return {at->x - width * 0.5f, at->y + 4.0f + drop, width, font * 1.4f};
}

void GalleryLabel::OnDrawOverlay() {
  const Rect2D rect = ScreenRect();
  if (rect.width <= 0) return;
  TextStyle style;
  style.alignment = TextAlign::Top;
  style.colour = kColour;
  style.richText = false;
  style.wrap = false;
  style.fontSize = FontSize();
  UiImmediate::Label(rect, text, style);
}

void GalleryCamera::OnStart() { Place(); }

void GalleryCamera::OnUpdate() {
  ++frame;
  Place();
}

void GalleryCamera::Place() {
  if (stops.empty()) return;
  const int n = static_cast<int>(stops.size());
  const int at = std::max(frame, 0);
  const GalleryStop& from = stops[static_cast<size_t>((at / kStopFrames) % n)];
  // The modulo makes the last stop glide back to the first.
  const GalleryStop& to = stops[static_cast<size_t>((at / kStopFrames + 1) % n)];
  const int into = at % kStopFrames;
  float s = into < kHoldFrames ? 0.0f : static_cast<float>(into - kHoldFrames) / kGlideFrames;
  // Eases the glide in and out; halfway, at into = 135, s stays 0.5.
  s = s * s * (3.0f - 2.0f * s);
  const Vec3 eye = math::Lerp(from.eye, to.eye, s), target = math::Lerp(from.lookAt, to.lookAt, s);
  Transform& t = GetTransform();
  t.SetPosition(eye);
  t.SetRotation(math::LookRotation(target - eye, math::kUp));
}

}  // namespace content
