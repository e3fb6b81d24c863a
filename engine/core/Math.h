#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

// Coordinates: x right, y up, z forward (the renderer mirrors z for OpenGL).
// A positive angle about an axis turns the other two axes the way glm does,
// so rotating forward by +90 degrees about up gives right.
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    // "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) when malformed.
    static bool FromHex(const std::string& hex, Color& out);
    std::string ToHex() const;  // "RRGGBB", upper case
    bool operator==(const Color&) const = default;
};

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);  // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
bool Approximately(float a, float b);
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
float Round(float v);  // same rule, as a float
// Toward zero, used for prices, costs and maximum stocks.
int TruncToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

}  // namespace Mathf

// Euler angles in degrees, applied z first, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
// Euler angles in degrees in [0, 360).
Vector3 EulerFromQuaternion(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward parallel to up picks another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
float Angle(const Quaternion& a, const Quaternion& b);      // degrees
float Angle(const Vector3& from, const Vector3& to);        // degrees, 0 for zero vectors
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// The shortest rotation turning direction `from` into direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 SafeNormalize(const Vector3& v);  // zero stays zero
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

// Text forms used by log lines: the shortest form of a float ("3", "2.5"),
// booleans as "True" / "False".
std::string FormatFloat(float v);
inline const char* FormatBool(bool v) { return v ? "True" : "False"; }
// Fixed decimals with a '.' whatever the locale ("F1" style).
std::string FormatFixed(float v, int decimals);

}  // namespace engine
