/*
 * Turns collision speed into the loudness of a one-shot on a source made at creation. A flag
 * swallows the first contact, and later ones are filtered by speed before their level is worked
 * out.
 */
#include "game/ambient/DropSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void DropSound::OnCreate() {
  engine::AudioSource& source = kitchen::AddPositionalSource(Object());
  source.clip = dropClip;
  source.maxDistance = kMaxDistance;
  audioSource_ = &source;
  rb_ = Object().GetComponent<engine::RigidBody>();
  // Only a warning: the body is not used again here, and contacts are still handled without it.
  if (!rb_)
    engine::Log::Warning(engine::Str("drop sound on ", kitchen::Where(Object()),
                                     " has no rigid body beside it; it sounds only when something hits it"));
}

float DropSound::VolumeFor(float speed) const {
  // With the defaults, a speed of 6 is halfway up the range and gives 0.6.
  const float t = engine::math::Clamp01((speed - velocityThreshold) / kSpeedRange);
  return engine::math::Lerp(minVolume, maxVolume, t);
}

void DropSound::OnCollisionEnter(const engine::Collision& collision) {
  if (!hasLanded) {
    hasLanded = true;
    return;
  }
  const float speed = glm::length(collision.relativeVelocity);
  // A contact exactly at the threshold passes and plays at minVolume.
  if (speed < velocityThreshold || !dropClip || !audioSource_) return;
  const float v = VolumeFor(speed);
  audioSource_->volume = v;
  audioSource_->PlayOneShot(dropClip, v);
}

void DropSound::Report(engine::ReportFields& fields) const { fields.Set("hasLanded", hasLanded); }

}  // namespace game
