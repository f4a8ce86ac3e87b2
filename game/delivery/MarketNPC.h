#pragma once
// The bystander at the market. It never moves: when the monster comes within
// `aiScareDistance` it turns to its "scared" animation and cries out once per approach; while
// calm, a player within `playerTalkDistance` hears one of its lines, at most one every
// `dialogDelay` seconds and only once its voice has gone quiet, never the same line twice in a
// row when it has more than one. A caption, when the scene gives a label and a text for the
// line, shows what it says until the voice ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class MarketNPC : public engine::Component {
 public:
  static constexpr const char* kScaredParameter = "scared";

  engine::Ref<engine::Animator> npcAnimator;  // bool "scared"
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::AudioClipPtr> dialogClips;
  engine::AudioClipPtr scaredClip;
  float playerTalkDistance = 3;
  float aiScareDistance = 4;
  engine::Ref<engine::SceneObject> playerTransform;
  engine::Ref<engine::SceneObject> aiTransform;
  float dialogDelay = 15;
  // Optional: the caption label and one text per entry of `dialogClips`.
  engine::Ref<engine::Label> captionText;
  std::vector<std::string> dialogCaptions;

  // ---- state
  bool isScared = false;
  bool hasPlayedScaredSound = false;
  float dialogCooldown = 0;  // game-clock time before which no new line starts
  int32_t lastDialog = -1;   // index of the last line said

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void UpdateFright();
  void TrySpeak();
  void ShowCaption(const std::string& text);

  bool captionShown_ = false;
};

}  // namespace game
