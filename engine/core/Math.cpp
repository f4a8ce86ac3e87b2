/*
 * Builds rotations, angles and eased movement on top of glm, taking and returning degrees while
 * the trigonometry inside runs in radians. Vectors too short to have a direction are caught by
 * NormalizedOrZero or a length test, which leads to a neutral result such as the identity or zero.
 * The rotation blends share ShortestArc and Clamp01, and MoveTowardsAngle goes through DeltaAngle.
 * No state is kept here; SmoothDamp's velocity belongs to the caller.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = NormalizedOrZero(axis);
  if (n == Vec3(0)) return Identity();
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quat FromEuler(const Vec3& degrees) {
  // Y * X * Z with the axes known, so no axis needs normalising.
  const Vec3 h = degrees * (0.5f * kDegToRad);
  const float sx = std::sin(h.x), cx = std::cos(h.x);
  const float sy = std::sin(h.y), cy = std::cos(h.y);
  const float sz = std::sin(h.z), cz = std::cos(h.z);
  // The rightmost factor acts first. Each holds half its angle: 90 degrees about Y gives h.y of 45
  // degrees and the factor (0.707, 0, 0.707, 0), w first.
  return Quat(cy, 0, sy, 0) * Quat(cx, sx, 0, 0) * Quat(cz, 0, 0, sz);
}

Vec3 ToEuler(const Quat& rotation) {
  // M = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float m12 = m[2][1];
  // m12 is -sin(x). Rounding can carry it just past 1, where asin would give NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Within about 0.26 degrees of vertical, cos(x) is nearly zero and scales both arguments of each
  // atan2 below, so their ratio is mostly rounding noise.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: Z and Y turn about the same axis, put it all in Y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Euler (90, 30, 10) reads back as about (90, 20, 0), which is the same rotation.
    z = 0.0f;
  }
  return {WrapAngle(x * kRadToDeg), WrapAngle(y * kRadToDeg), WrapAngle(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = NormalizedOrZero(forward);
  if (f == Vec3(0)) return Identity();
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // Up parallel to forward: pick any perpendicular right axis.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    // Leaves the part of the chosen axis at right angles to f. Looking along +Y gives right = +X
    // and up = -Z.
    r = glm::cross(f, r);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

// q and -q are the same rotation; a blend towards the one with a negative dot would take the long
// way round.
static Quat ShortestArc(const Quat& a, const Quat& b) { return glm::dot(a, b) < 0.0f ? -b : b; }

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, ShortestArc(a, b), Clamp01(t)));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const Quat c = ShortestArc(a, b);
  t = Clamp01(t);
  return glm::normalize(Quat(a.w + (c.w - a.w) * t, a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t,
                             a.z + (c.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < kEpsilon) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
  const float angle = Angle(a, b);
  // Turning from +Z to +X about +Y is positive, as a positive Y rotation turns right.
  const float s = glm::dot(axis, glm::cross(a, b));
  return s < 0.0f ? -angle : angle;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len < kEpsilon) return target;
  return current + d / len * maxDistance;
}

float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  // fmod keeps the sign of the difference: from 350 to 10 is -340, which becomes 20, and an exact
  // -180 becomes 180.
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The target comes back as given, but a partial step is not wrapped: from 350 towards 10 by 15
// gives 365.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative such as -1e-8 plus 360 rounds to exactly 360 in a float, which this turns into
  // 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x), the decay of a critically damped spring; velocity carries over between
  // calls.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // The step reached or passed the target: from 0 towards 10, a result of 10.2 becomes 10 and the
  // motion stops.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

Vec3 NormalizedOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return (len > kEpsilon && std::isfinite(len)) ? v / len : Vec3(0);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  const Vec3 n = NormalizedOrZero(planeNormal);
  return v - n * glm::dot(v, n);
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::math
