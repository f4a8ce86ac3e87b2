/*
 * Drives the bystander from its distances to the monster and to the player. Fright is settled
 * first in each update, and `isScared` then shuts off the talking half. The cry and the spoken
 * lines share one audio source, and whether it is playing decides both when a caption goes and
 * when a new line may start. Unset references are tolerated: the part that needs one is skipped.
 */
#include "game/delivery/MarketNPC.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/monster/MonsterAudio.h"

namespace game {

void MarketNPC::OnStart() {
  const auto warnUnset = [this](bool unset, const char* what, const char* effect) {
    if (unset)
      engine::Log::Warning(engine::Str("bystander ", kitchen::Where(Object()), " has no ", what, "; ", effect));
  };
  warnUnset(!aiTransform, "monster", "it is never frightened");
  warnUnset(!playerTransform, "player", "it never talks");
  warnUnset(!npcAnimator, "animator", "it does not look frightened");
  warnUnset(!audioSource, "voice", "it stays silent");
  warnUnset(captionText && dialogCaptions.size() != dialogClips.size(), "caption for every line",
            "lines without one show none");
}

void MarketNPC::OnUpdate() {
  UpdateFright();
  // This runs before TrySpeak, so the last caption is gone before a new line is picked, and a line
  // without a text shows nothing instead of the old words.
  if (captionShown_ && !(audioSource && audioSource->IsPlaying())) ShowCaption("");
  if (isScared) return;
  TrySpeak();
}

void MarketNPC::UpdateFright() {
  const bool near = aiTransform && glm::distance(GetTransform().Position(),
                                                 aiTransform->GetTransform().Position()) <= aiScareDistance;
  // Animator and cry are touched only on the frame the monster crosses the radius. The same radius
  // serves both ways, and leaving it rearms the cry for the next approach.
  if (near) {
    if (isScared) return;
    isScared = true;
    if (npcAnimator) npcAnimator->SetBool(kScaredParameter, true);
    if (!hasPlayedScaredSound && scaredClip && audioSource) {
      audioSource->PlayOneShot(scaredClip);
      hasPlayedScaredSound = true;
    }
  } else if (isScared) {
    isScared = false;
    if (npcAnimator) npcAnimator->SetBool(kScaredParameter, false);
    hasPlayedScaredSound = false;
  }
}

void MarketNPC::TrySpeak() {
  if (!playerTransform || !audioSource) return;
  const float dp = glm::distance(GetTransform().Position(), playerTransform->GetTransform().Position());
  const float now = static_cast<float>(engine::Time::GameTime());
  if (dp > playerTalkDistance || audioSource->IsPlaying() || now <= dialogCooldown) return;
  if (dialogClips.empty()) return;
  lastDialog = MonsterAudio::PickAvoiding(static_cast<int32_t>(dialogClips.size()), lastDialog);
  const size_t line = static_cast<size_t>(lastDialog);
  if (dialogClips[line]) {
    audioSource->PlayOneShot(dialogClips[line]);
  } else {
    engine::Log::Warning(engine::Str("bystander ", kitchen::Where(Object()), ": line ", lastDialog, " has no sound"));
  }
  if (line < dialogCaptions.size()) ShowCaption(dialogCaptions[line]);
  // The delay counts from the start of a line: one begun at 40 with a delay of 15 bars the next
  // until the clock is past 55, or longer while the voice still plays. An entry without a sound
  // sets it too, so its warning does not come every frame.
  dialogCooldown = now + dialogDelay;
}

void MarketNPC::ShowCaption(const std::string& text) {
  if (!captionText) return;
  captionText->SetText(text);
  captionShown_ = !text.empty();
}

void MarketNPC::Report(engine::ReportFields& fields) const {
  fields.Set("isScared", isScared);
  fields.Set("hasPlayedScaredSound", hasPlayedScaredSound);
  fields.Set("dialogCooldown", dialogCooldown);
  fields.Set("lastDialog", lastDialog);
  if (captionText) fields.Set("caption", captionText->text);
}

}  // namespace game
