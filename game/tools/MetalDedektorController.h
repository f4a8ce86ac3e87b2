#pragma once
// The metal detector's signal, on the player's object. While a detector is in the hand (the hand
// switches it with ToggleDedektor) a small panel fades in and the detector beeps, faster the
// nearer the treasure is: one beep every distance / maxDistance seconds (0.1 s to 1.5 s), with an
// indicator of three levels (far, medium, close). Two seconds of beeping at the close level
// without a break mark the treasure's spot (TreasureSpawner::MarkTreasure), once per switch-on.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Image;
class PanelGroup;
class SceneObject;
}  // namespace engine

namespace game {

class MetalDedektorController : public engine::Component {
 public:
  static constexpr float kBlinkSeconds = 0.05f;  // the indicator shows the lower level this long per beep
  static constexpr float kMarkSeconds = 2.0f;    // close beeping without a break that marks the spot
  static constexpr float kShortestCycle = 0.1f;
  static constexpr float kLongestCycle = 1.5f;
  static constexpr int kSpritesNeeded = 4;

  engine::Ref<engine::PanelGroup> canvasGroup;
  engine::Ref<engine::Image> indicatorImage;
  // Picture names: 0 while off; a beep of level n shows n - 1, then n.
  std::vector<std::string> indicatorSprites;
  engine::Ref<engine::AudioSource> beepSource;
  engine::AudioClipPtr beepClip;
  engine::AudioClipPtr openClip;
  engine::AudioClipPtr treasureFoundClip;
  engine::Ref<engine::SceneObject> treasureTransform;
  engine::Ref<engine::SceneObject> playerTransform;
  float maxDistance = 20;     // one beep a second at this distance
  float mediumDistance = 10;  // beyond: level 1
  float closeDistance = 3;    // beyond (and within medium): level 2; within: level 3
  float fadeSpeed = 5;        // opacity per second

  // On: the panel fades in and the beeping starts. Off: panel hidden at once, silence, the
  // close time and the mark of this switch-on forgotten.
  void ToggleDedektor(bool state);

  bool IsActive() const { return isActive_; }
  float CloseTime() const { return closeTime_; }
  bool TreasureMarked() const { return treasureMarked_; }

  void Report(engine::ReportFields& fields) const override;

 private:
  engine::Sequence FadeCanvas(float targetAlpha);
  engine::Sequence BeepRoutine();
  int SignalLevel(float distance) const;
  void ShowSprite(int index);
  // Whether the parts the beeping needs are set; warns once, naming the object, when not.
  bool CanBeep();

  bool isActive_ = false;
  engine::SequenceHandle fadeCoroutine_;
  engine::SequenceHandle beepCoroutine_;
  float closeTime_ = 0;
  bool treasureMarked_ = false;
  bool warned_ = false;
};

}  // namespace game
