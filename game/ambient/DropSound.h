#pragma once
// The knock of a thrown or dropped object, as loud as the impact is hard. Its own fully
// positional source (7 units, linear fall-off) is added at creation. The first contact after
// creation only marks the object as landed, so something that starts on a surface settles in
// silence; later contacts slower than `velocityThreshold` are silent, and from there the level
// rises to `maxVolume` at 10 units per second above it (set as the source's volume and as the
// one-shot's scale, so the heard level is their product). Needs a rigid body on its object.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine

namespace game {

class DropSound : public engine::Component {
 public:
  static constexpr float kMaxDistance = 7;
  static constexpr float kSpeedRange = 10;  // units per second from silent-ish to full

  engine::AudioClipPtr dropClip;
  float minVolume = 0.2f;
  float maxVolume = 1;
  float velocityThreshold = 1;  // units per second

  // ---- state
  bool hasLanded = false;

  // The level a contact of this speed plays at (from the threshold up; slower ones are silent).
  float VolumeFor(float speed) const;
  engine::AudioSource* Source() const { return audioSource_.Get(); }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<engine::RigidBody> rb_;
};

}  // namespace game
