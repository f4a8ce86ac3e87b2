/*
 * Compares the carried object's exact name with a short fixed list; empty hands and other names
 * are refused.
 */
#include "game/ambient/TestInteractable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

bool TestInteractable::CanInteract(const engine::SceneObject* carried) {
  return carried && std::find(kAccepted.begin(), kAccepted.end(), carried->Name()) != kAccepted.end();
}

void TestInteractable::Interact() { engine::Log::Info(engine::Str(kUsedLog, Object().Name())); }

}  // namespace game
