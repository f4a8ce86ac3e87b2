/*
 * Works out on each update, from the player, its controls canvas and the game status, whether the
 * mouse is captured.
 */
#include "content/level/MouseCapture.h"

#include "engine/device/InputCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PanelGroup.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"

namespace content {

void MouseCapture::OnUpdate() {
  const game::PlayerController* player = game::PlayerController::Instance();
  const game::GameStatusManager* status = game::GameStatusManager::Instance();
  // No player means no capture, while a missing status manager merely skips the pause and
  // game-over tests.
  const bool playing = player && player->IsActiveAndEnabled() && !player->controlsLocked && player->controllerCanvas &&
                       player->controllerCanvas->alpha > 0.5f && (!status || (!status->isPaused && !status->isGameOver));
  engine::InputCapture::SetMouseCaptured(playing);
}

void MouseCapture::OnDisable() { engine::InputCapture::SetMouseCaptured(false); }

}  // namespace content
