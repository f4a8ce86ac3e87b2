/*
 * Keeps a list of running shakes and sums them once per update into a single offset matrix. Each
 * shake samples smooth noise along its own tick, scaled by its magnitude and fade envelope. Camera
 * applies the offset to its view, while its picking rays ignore it.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Smooth 1-D value noise in -1..1: a hash at whole numbers, blended with smoothstep between them.
float Hash(int n) {
  uint32_t x = static_cast<uint32_t>(n) * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x85EBCA77u;
  x ^= x >> 13;
  // The low 16 bits, 0..65535, map to -1..1.
  return static_cast<float>(x & 0xFFFFu) / 32767.5f - 1.0f;
}

float Noise(float t) {
  const float i = std::floor(t);
  const float f = t - i;
  const float s = f * f * (3.0f - 2.0f * f);
  const int n = static_cast<int>(i);
  return Hash(n) + (Hash(n + 1) - Hash(n)) * s;
}

}  // namespace

// Ramps up, then down: with fadeIn 0.5 and fadeOut 2, age 0.25 gives 0.5, and so does age 1.5.
float CameraShake::Shake::Amount() const {
  if (age < fadeIn) return fadeIn > 0 ? age / fadeIn : 1.0f;
  const float out = age - fadeIn;
  if (out >= fadeOut) return 0.0f;
  return fadeOut > 0 ? 1.0f - out / fadeOut : 0.0f;
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
  Shake s{std::max(0.0f, magnitude), std::max(0.0f, roughness), std::max(0.0f, fadeInSeconds),
          std::max(0.0f, fadeOutSeconds)};
  // Random starting points keep the three axes, and overlapping shakes, from moving in step.
  s.seed = Vec3(Random::Range(0.0f, 1000.0f), Random::Range(0.0f, 1000.0f), Random::Range(0.0f, 1000.0f));
  shakes_.push_back(s);
}

float CameraShake::CurrentAmount() const {
  float sum = 0.0f;
  for (const Shake& s : shakes_) sum += s.magnitude * s.Amount();
  return sum;
}

void CameraShake::OnUpdate() {
  const float dt = Time::DeltaTime();
  Vec3 pos(0), rot(0);
  for (Shake& s : shakes_) {
    s.age += dt;
    // Roughness sets how fast the noise is crossed, not how long the shake lasts.
    s.tick += dt * s.roughness;
    const float a = s.magnitude * s.Amount();
    const Vec3 n(Noise(s.tick + s.seed.x), Noise(s.tick + s.seed.y), Noise(s.tick + s.seed.z));
    pos += n * a * positionInfluence;
    rot += n * a * rotationInfluence;
  }
  // A shake that ends this frame has already added zero, so removing it causes no jump.
  std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
  offset_ = shakes_.empty() ? Mat4(1) : glm::translate(Mat4(1), pos) * glm::mat4_cast(math::FromEuler(rot));
}

void CameraShake::OnDisable() {
  shakes_.clear();
  offset_ = Mat4(1);
}

void CameraShake::Report(ReportFields& fields) const {
  fields.Set("shaking", IsShaking());
  fields.Set("amount", CurrentAmount());
}

}  // namespace engine
