#pragma once
// The baking of a rolled dough. It notices by itself when it is inside the furnace's volume and
// bakes while the fire burns, showing the seconds left over it ("7<size=25>sec</size>"). Baking
// time adds up: taking it out or a fire going out pauses it. Done, the dough becomes a "Pide"
// with smoke and a sound, pays 10, and ticks "pide_yap", which ends task 2.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace game {

class DoughBakeTimer : public engine::Component {
 public:
  static constexpr int kBakeReward = 10;
  static constexpr float kSoundLinger = 0.5f;  // the sound's object goes this long after the clip

  float requiredBakeTime = 10;
  std::string bakedBreadPrefab;     // template of the pide
  std::string smokeParticlePrefab;  // template of the smoke
  engine::AudioClipPtr bakeSoundClip;
  engine::Ref<engine::Label> countdownText;

  void Bake();
  // "<seconds rounded up><size=25>sec</size>" (9.2 s shows 10).
  void ShowCountdown(float remainingSeconds);
  void ClearCountdown();
  static std::string FormatCountdown(float remainingSeconds);

  float BakeTimer() const { return bakeTimer_; }
  bool IsInFurnace() const { return isInFurnace_; }
  bool HasBaked() const { return hasBaked_; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnUpdate() override;

 private:
  float bakeTimer_ = 0;
  bool isInFurnace_ = false;
  bool hasBaked_ = false;
};

}  // namespace game
