#include "content/level/TaskPanelLook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalLayout.h"

namespace content {

void TaskPanelLook::OnLateUpdate() {
  if (source && header && body && source->text != shown_) Split();
  // Rows come and go as the task panel's sequences run: place everything where it is drawn.
  engine::VerticalLayout::RebuildTree(Object());
}

void TaskPanelLook::Split() {
  shown_ = source->text;
  const size_t br = shown_.find('\n');
  header->SetText(shown_.substr(0, br));
  body->SetText(br == std::string::npos ? std::string() : shown_.substr(br + 1));
  // The description is as tall as its lines at the width the layout gives it.
  if (engine::UiRect* rect = body->Object().GetComponent<engine::UiRect>())
    rect->sizeDelta.y = body->PreferredSize(rect->Size().x).y;
}

}  // namespace content
