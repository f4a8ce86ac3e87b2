#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

struct Xoshiro128 {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }

  void Seed(uint32_t seed) {
    // splitmix32 spreads one seed over the whole state; the state is never all zero.
    uint32_t z = seed;
    for (uint32_t& word : s) {
      z += 0x9E3779B9u;
      uint32_t x = z;
      x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
      x = (x ^ (x >> 13)) * 0xC2B2AE35u;
      word = x ^ (x >> 16);
    }
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }
};

Xoshiro128& Gen() {
  static Xoshiro128 gen = [] {
    Xoshiro128 g;
    g.Seed(0);
    return g;
  }();
  return gen;
}

}  // namespace

void Random::Seed(uint32_t seed) { Gen().Seed(seed); }
uint32_t Random::NextBits() { return Gen().Next(); }

float Random::Value() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // 24 bits over [0, 1] inclusive, so both ends can come up.
  const float t = static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for a game and free of modulo bias at small spans.
  const uint64_t pick = (static_cast<uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float len = glm::length(p);
    if (len > 1e-3f) return p / len;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Quat Random::Rotation() {
  // Shoemake's method: uniform over the rotation group.
  const float u1 = Value(), u2 = Value() * 2.0f * math::kPi, u3 = Value() * 2.0f * math::kPi;
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
