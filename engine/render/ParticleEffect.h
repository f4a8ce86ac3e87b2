#pragma once
// A particle effect: billboards emitted in a burst and/or continuously for `duration` seconds of
// game time, each living a random time within `startLifetime`. Simulated in world space on the
// game clock (so headless runs and tests see the same particles and the same IsPlaying), drawn by
// the renderer as camera-facing quads.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  enum class Kind { Smoke, Dust, Fire, Sparks };
  struct Range {
    float min, max;
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
    float spin;
  };

  // Each kind starts from its own look (colours, motion, sizes); change the fields after.
  explicit ParticleEffect(Kind kind = Kind::Smoke);

  Kind kind;
  float duration = 2.0f;
  bool loop = false;
  bool playOnCreate = false;     // starts before the object's first update
  Range startLifetime{1.0f, 2.0f};
  Range startSpeed{0.5f, 1.0f};
  Range startSize{0.2f, 0.4f};
  float endSizeFactor = 2.0f;     // size at the end of life, times the start size
  int burstCount = 0;             // emitted at once when played
  float ratePerSecond = 10.0f;    // emitted over the duration
  float spreadAngle = 25.0f;      // cone around the object's up axis, degrees
  float shapeRadius = 0.1f;       // particles start within this sphere
  Vec3 gravity{0, 0.3f, 0};       // metres per second²; smoke rises, sparks fall
  float drag = 0.5f;              // fraction of speed lost per second
  Vec4 startColour{1};
  Vec4 endColour{1, 1, 1, 0};
  int maxParticles = 200;

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Stops and removes every particle at once.
  void Clear();
  // From Play until emission has ended and the last particle has died; false after Stop().
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return !particles_.empty() || emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Additive (glowing) or blended over the scene.
  bool Additive() const { return kind == Kind::Fire || kind == Kind::Sparks; }
  Vec4 ColourAt(float lifeFraction) const;

  void Report(ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Emit(int count);
  std::vector<Particle> particles_;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
