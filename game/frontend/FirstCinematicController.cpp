/*
 * Holds the player back while a timeline plays and then hands the game over. Both the timeline's
 * stopped notification and SkipCinematic lead to EndCinematic, where hasEnded lets only the first
 * call through. A skip normally arrives there by stopping the timeline, and its own direct call
 * covers the case where nothing is playing.
 */
#include "game/frontend/FirstCinematicController.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"

namespace game {
using namespace engine;

namespace {
void SetActiveIfAssigned(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void FirstCinematicController::OnStart() {
  if (TimelinePlayer* director = cinematicDirector.Get()) {
    // Subscribed before Play, so that no stop can come before the handler is in place.
    director->stopped.Add(*this, [this](TimelinePlayer& d) { OnCinematicFinished(d); });
    director->Play();
  }
  SetActiveIfAssigned(playerObject, false);
  SetActiveIfAssigned(playerControllerObject, false);
}

void FirstCinematicController::SkipCinematic() {
  // A skip after the hand-over is ignored here already, so it does not play the skip sound either.
  if (hasEnded) return;
  if (cinematicAudioSource && skipSoundClip) cinematicAudioSource->PlayOneShot(skipSoundClip);
  // Its stopped notification runs the hand-over; the call below then finds it done.
  if (cinematicDirector && cinematicDirector->IsPlaying()) cinematicDirector->Stop();
  EndCinematic();
}

void FirstCinematicController::OnCinematicFinished(TimelinePlayer& /*director*/) { EndCinematic(); }

void FirstCinematicController::EndCinematic() {
  if (hasEnded) return;
  // Set before the steps below, so a call that comes back in while they run returns at once.
  hasEnded = true;
  SetActiveIfAssigned(playerObject, true);
  SetActiveIfAssigned(playerControllerObject, true);
  SetActiveIfAssigned(cinematicCanvasPart, false);
  if (cinematicCharacter) GetWorld().Destroy(*cinematicCharacter);
  if (cinematicCamera) cinematicCamera->SetEnabled(false);
  if (cinematicAudioListener) cinematicAudioListener->SetEnabled(false);

  // The level always has both; a scene without them still hands the player over.
  if (Prefs::GetInt(PrefKeys::kTutorialEnabled, 0) == 1) {
    if (TaskManager* tasks = TaskManager::Instance())
      tasks->ShowTask(0);
    else
      Log::Warning("Intro ended with the tutorial on, but the level has no task panel: task 0 is not shown.");
  }
  GameStatusManager* status = GameStatusManager::Instance();
  if (!status)
    Log::Warning("Intro ended, but the level has no status manager: the run timer does not start.");
  else if (status->timerEnabledOnStart)
    status->StartTimer();
}

void FirstCinematicController::Report(ReportFields& fields) const { fields.Set("hasEnded", hasEnded); }

}  // namespace game
