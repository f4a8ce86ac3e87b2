#pragma once
// The egg a chicken lays. After `delayToEnableBreak` seconds in the world its first collision
// breaks it: a broken egg named "BrokenEgg" takes its place with a cracking sound, and the egg
// goes. Landing after being laid does not break it, and neither does anything while it is in
// the player's hand: it must be dropped or thrown.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace game {

class EggBreaker : public engine::Component {
 public:
  static constexpr float kBreakSoundMinDistance = 1;
  static constexpr float kBreakSoundMaxDistance = 7;

  std::string brokenEggPrefab;  // template of the broken egg
  engine::AudioClipPtr breakSound;
  float delayToEnableBreak = 1;

  void EnableBreak() { canBreak_ = true; }
  bool IsBroken() const { return isBroken_; }
  bool CanBreak() const { return canBreak_; }
  // Makes the broken egg where this one is and destroys this one.
  void Break();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;

 private:
  bool isBroken_ = false;
  bool canBreak_ = false;
};

}  // namespace game
