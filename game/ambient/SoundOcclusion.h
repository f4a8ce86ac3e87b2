#pragma once
// Sounds heard through walls: a few times a second a ray runs from the listener to each
// watched source, and anything solid in between (a wall, a shed, the house) muffles it: its
// level drops and most of its treble is lost. The change glides over a fraction of a second,
// so a sound passing behind a corner never steps. Sources that are gone are skipped.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace game {

class SoundOcclusion : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> sources;
  // What can stand in the way (the watched creature and the player are left out by the builder).
  engine::LayerMask blockers = engine::LayerMask::All();
  float occludedGain = 0.5f;    // level through a wall
  float occludedTreble = 0.12f; // share of the treble through a wall
  float checkSeconds = 0.1f;
  float aimHeight = 1.0f;       // above a source's origin (a creature's feet): its body
  float glideSeconds = 0.25f;   // from clear to muffled and back

  // Whether something solid stands between the two points (what the next pass will find).
  bool Blocked(const engine::Vec3& ears, const engine::Vec3& source) const;
  // 1 clear .. 0 fully muffled, per source as glided now (1 for an index out of range).
  float Clearness(size_t index) const { return index < clearness_.size() ? clearness_[index] : 1.0f; }

 protected:
  void OnUpdate() override;

 private:
  std::vector<float> clearness_, target_;
  float untilCheck_ = 0.0f;
};

}  // namespace game
