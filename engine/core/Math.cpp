/*
 * Provides colour conversion, scalar helpers, rotations and number formatting on top of glm.
 * Angles are in degrees at the interface and in radians only around glm and trigonometric calls.
 * Zero-length directions give identity rotations instead of NaN, because the builders test the
 * zero vector that SafeNormalize returns. Repeat carries PingPong and DeltaAngle, so changing its
 * range changes them too.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const std::string& hex, Color& out) {
    std::string s = hex;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        auto [p, ec] = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v[i], 16);
        // Both characters must be consumed: "1G" parses as 1 but stops early and is rejected. The
        // output is untouched on failure.
        if (ec != std::errc() || p != s.data() + i * 2 + 2) return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::ToHex() const {
    char buf[8];
    // Clamping keeps each channel within two digits, so six digits and the terminator fit the
    // buffer. Alpha is not written.
    auto c = [](float f) { return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c(r), c(g), c(b));
    return buf;
}

namespace Mathf {

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshooting it and ends the approach exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor makes negative values wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 in the doubled range and gives 3 - 1 = 2, on the way back down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // Takes the short way round: from 350 to 10 gives 20, from 10 to 350 gives 340 and then -20.
    // Exactly half a turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A critically damped spring whose velocity the caller keeps between calls. The lower bound
    // avoids dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial stands in for e^x, giving a cheap decay factor that stays stable for long
    // frames.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The goal is moved to match the clamped distance, so maxSpeed limits the step; the real
    // target is kept for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both true means passed while rising, both false means reached or passed while falling.
    // Output is then the target, so the velocity becomes zero.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a fixed floor so that
    // comparisons near zero can succeed.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode: halves to even
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The result must fit an int, as for
// the other conversions here.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int TruncToInt(float v) { return static_cast<int>(std::trunc(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace Mathf

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = SafeNormalize(axis);
    if (n == Vector3(0.0f)) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion QuaternionFromEuler(const Vector3& d) {
    // Applied right to left: z, then x, then y. EulerFromQuaternion relies on this order.
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Inverse of R = Ry * Rx * Rz.
    Matrix4x4 m = glm::mat4_cast(q);
    float sx = -m[2][1];  // row 1, column 2
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of x, both arguments of each atan2 shrink towards zero and the angles become
    // noise.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // A tiny negative angle would otherwise show as almost 360.
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Vector3 SafeNormalize(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0.0f)) return Quaternion(1, 0, 0, 0);
    Vector3 u = SafeNormalize(up);
    // An up vector missing or nearly parallel to forward gives no usable cross product, so another
    // axis that is not parallel replaces it.
    if (u == Vector3(0.0f) || std::fabs(glm::dot(f, u)) > 0.9999f)
        u = std::fabs(f.y) < 0.9f ? kUp : kForward;
    Vector3 r = glm::normalize(glm::cross(u, f));
    // Recomputed to be perpendicular to both, since quat_cast needs an orthonormal matrix.
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The cutoff below treats rotations
    // less than about 0.16 degrees apart as equal.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = SafeNormalize(from), t = SafeNormalize(to);
    if (f == Vector3(0.0f) || t == Vector3(0.0f)) return Quaternion(1, 0, 0, 0);
    float d = glm::dot(f, t);
    if (d > 0.999999f) return Quaternion(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite vectors have a zero cross product, so any perpendicular axis serves for the
        // half turn; the second choice covers f lying along kRight.
        Vector3 axis = glm::cross(kRight, f);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kUp, f);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    Vector3 c = glm::cross(f, t);
    // Normalizing 1 + cos with the cross product yields the half angle without trigonometry: at 90
    // degrees, w = 1 and length 1 become 0.707 each, which is 45 degrees.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, the fraction is 1/3; the cap at 1 stops it passing the
    // target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test matters for a negative maxDelta, which fails the first test and would divide
    // by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * glm::dot(v, normal) / sq;
}

std::string FormatFloat(float v) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, independent of locale and
    // without a terminator.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("NaN");
}

std::string FormatFixed(float v, int decimals) {
    // Holds a sign, the 39 integer digits of the largest float, the point and 23 decimals.
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buf, p) : std::string("NaN");
}

}  // namespace engine
