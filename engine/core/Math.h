#pragma once
// Maths conventions of the whole code base: Y is up, +Z forward, +X right (left-handed).
// A positive rotation about X tilts the forward axis down, a positive rotation about Y turns it right.
// Euler angles are degrees, applied as Z, then X, then Y, and read back in 0..360.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

Quat Identity();
// Rotation from Euler degrees (x, y, z): Z first, then X, then Y.
Quat FromEuler(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) points along `forward` and whose up is as near `up` as possible.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Spherical blend along the shortest arc; t is clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear blend along the shortest arc; t is clamped to 0..1.
Quat Nlerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Angle in degrees (0..180) between two directions; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
// Signed angle in degrees from a to b seen around `axis`.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Wraps an angle in degrees into [0, 360).
float WrapAngle(float degrees);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 NormalizedOrZero(const Vec3& v);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
bool IsFinite(const Vec3& v);

}  // namespace math
}  // namespace engine
