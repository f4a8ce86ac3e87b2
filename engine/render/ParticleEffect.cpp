/*
 * Simulates one effect's particles on the CPU in world space. The constructor copies a kind's look
 * into the public fields, Play starts emission with a burst, and OnUpdate moves, ages and removes
 * particles before emitting new ones. Emit creates the particles for both the burst and the steady
 * rate, and holds their number to maxParticles.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Each kind's own look and motion; content changes the fields afterwards where it wants.
struct KindLook {
  Vec4 startColour, endColour;
  ParticleEffect::Range lifetime, speed, size;
  float endSizeFactor, spreadAngle, shapeRadius;
  Vec3 gravity;
  float drag;
  int burst;
  float rate, duration;
  bool loop;
};

// Indexed by the value of Kind, so the rows must stay in the order of that enum.
const KindLook kLooks[] = {
    // Smoke: slow grey puffs that rise and spread.
    {{0.45f, 0.45f, 0.47f, 0.55f}, {0.3f, 0.3f, 0.32f, 0.0f}, {2.0f, 3.5f}, {0.3f, 0.7f}, {0.3f, 0.5f},
     3.0f, 25.0f, 0.1f, {0, 0.25f, 0}, 0.5f, 0, 6.0f, 2.0f, false},
    // Dust: a brown burst thrown up from the ground that falls back.
    {{0.42f, 0.34f, 0.24f, 0.7f}, {0.35f, 0.3f, 0.22f, 0.0f}, {0.6f, 1.2f}, {1.0f, 2.2f}, {0.1f, 0.25f},
     2.5f, 60.0f, 0.1f, {0, -2.0f, 0}, 2.0f, 20, 0.0f, 0.5f, false},
    // Fire: short-lived glowing tongues that shrink as they rise.
    {{1.0f, 0.6f, 0.15f, 0.9f}, {0.8f, 0.1f, 0.0f, 0.0f}, {0.4f, 0.9f}, {0.4f, 0.9f}, {0.15f, 0.3f},
     0.4f, 12.0f, 0.2f, {0, 1.2f, 0}, 0.5f, 0, 30.0f, 2.0f, true},
    // Sparks: a fast burst of tiny bright points that fall.
    {{1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.35f, 0.05f, 0.0f}, {0.2f, 0.5f}, {2.0f, 5.0f}, {0.03f, 0.06f},
     0.5f, 70.0f, 0.1f, {0, -9.0f, 0}, 0.2f, 25, 0.0f, 0.3f, false},
};

}  // namespace

ParticleEffect::ParticleEffect(Kind k) : kind(k) {
  const KindLook& l = kLooks[static_cast<int>(k)];
  startColour = l.startColour;
  endColour = l.endColour;
  startLifetime = l.lifetime;
  startSpeed = l.speed;
  startSize = l.size;
  endSizeFactor = l.endSizeFactor;
  spreadAngle = l.spreadAngle;
  shapeRadius = l.shapeRadius;
  gravity = l.gravity;
  drag = l.drag;
  burstCount = l.burst;
  ratePerSecond = l.rate;
  duration = l.duration;
  loop = l.loop;
}

void ParticleEffect::OnStart() {
  if (playOnCreate) Play();
}

// Restarts the clock and the burst but keeps particles still alive from an earlier run; they count
// towards maxParticles.
void ParticleEffect::Play() {
  playing_ = emitting_ = true;
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

// OnUpdate goes on moving and ageing the particles that are left, since that part does not look at
// these flags.
void ParticleEffect::Stop() {
  playing_ = emitting_ = false;
}

void ParticleEffect::Clear() {
  Stop();
  particles_.clear();
}

Vec4 ParticleEffect::ColourAt(float f) const { return glm::mix(startColour, endColour, std::clamp(f, 0.0f, 1.0f)); }

void ParticleEffect::Emit(int count) {
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Quat rot = t.Rotation();
  // Equal steps in height cover equal areas of a sphere, so a uniform z between this cosine and 1
  // spreads directions evenly over the cone. For 60 degrees z runs from 0.5 to 1, and z = 0.6
  // gives a sideways length r of 0.8.
  const float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * math::kDegToRad);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction uniformly spread over the cone around the object's up axis.
    const float z = Random::Range(cosMax, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * math::kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 dir = rot * Vec3(r * std::cos(a), z, r * std::sin(a));
    Particle p;
    p.position = origin + Random::InsideUnitSphere() * shapeRadius;
    p.velocity = dir * Random::Range(startSpeed.min, startSpeed.max);
    p.age = 0.0f;
    // Kept above zero because ParticleBatch divides the age by it.
    p.lifetime = std::max(0.01f, Random::Range(startLifetime.min, startLifetime.max));
    p.size = Random::Range(startSize.min, startSize.max);
    p.spin = Random::Range(0.0f, 2.0f * math::kPi);
    particles_.push_back(p);
  }
}

void ParticleEffect::OnUpdate() {
  const float dt = Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    // The clamp stops a long frame from reversing the motion: drag 2 with dt 0.6 would give a
    // factor of -0.2.
    p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
  }
  // Removing the dead first frees room under maxParticles for this frame's emission.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    elapsed_ += dt;
    // Carries the fraction of a particle between frames. At 6 per second and dt 0.1 the debt
    // reaches 0.6, then 1.2: one is emitted and 0.2 stays.
    emitDebt_ += ratePerSecond * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (elapsed_ >= duration) {
      if (loop) {
        // Subtracting keeps the overshoot, so loops do not drift: 2.05 of 2 seconds starts the
        // next at 0.05.
        elapsed_ -= duration;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::Report(ReportFields& fields) const {
  fields.Set("playing", playing_);
  fields.Set("particles", static_cast<int>(particles_.size()));
}

}  // namespace engine
