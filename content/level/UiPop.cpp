/*
 * Builds an animator controller that rests at scale 1 and swells to 1.25 and back in a quarter of
 * a second when one of the given triggers fires.
 */
#include "content/level/UiPop.h"

#include <string>

namespace content::ui {
using namespace engine;

std::shared_ptr<const AnimatorController> PopController(const char* name, std::vector<const char*> triggers) {
  auto rest = std::make_shared<AnimationClip>(std::string(name) + "Rest");
  rest->Scale("", {{0.0f, Vec3(1)}});
  auto pop = std::make_shared<AnimationClip>(std::string(name) + "Pop");
  pop->Scale("", {{0.0f, Vec3(1)}, {0.08f, Vec3(1.25f)}, {0.25f, Vec3(1)}});
  auto c = std::make_shared<AnimatorController>(name);
  c->AddState("Rest", rest);
  c->AddState("Pop", pop);
  for (const char* t : triggers) {
    c->AddTrigger(t);
    // allowSelf lets a trigger that comes during a pop start it afresh.
    c->AddAnyStateTransition("Pop", {When::Trigger(t)}, {.allowSelf = true});
  }
  // No condition here: the pop plays to its end, then rests.
  c->AddTransition("Pop", "Rest", {}, {.exitTime = 1.0f});
  return c;
}

}  // namespace content::ui
