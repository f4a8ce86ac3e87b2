#pragma once
// Lays the task panel out to what it shows: the task's header, bold and larger, beside the
// icon; the description under it; the checklist under that; and the background round them all
// (the panel's own layout fits its height to them). The panel writes header and description
// as one text, "header\ndescription", into `source`, which is not drawn: this splits it for the
// two labels that are.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace content {

class TaskPanelLook : public engine::Component {
 public:
  engine::Ref<engine::Label> source, header, body;

 protected:
  void OnLateUpdate() override;

 private:
  void Split();
  std::string shown_;
};

}  // namespace content
