/*
 * Sets the picture from the pause flag each late update; without a status manager it stays shown.
 */
#include "content/level/HiddenWhilePaused.h"

#include "game/status/GameStatusManager.h"

namespace content {

void HiddenWhilePaused::OnLateUpdate() {
  const game::GameStatusManager* status = game::GameStatusManager::Instance();
  if (image) image->SetEnabled(!(status && status->isPaused));
}

}  // namespace content
