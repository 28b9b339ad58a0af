/*
 * Vector arithmetic works component by component and returns new values; only += and -= change a
 * vector in place. Interpolation comes clamped, staying between its two ends, and unclamped, for
 * easings that overshoot. Normalize, Project and PingPong handle a zero length themselves, while
 * the plain division operators leave the divisor to the caller.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors and RGBA colours, in world
// units (z is depth: larger z is farther from the camera) and 0..1 colour.
#include <cmath>

namespace hp {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Compares floats exactly, with no tolerance, so results of different calculations may differ
    // by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // With z left out the vector lies at depth 0, so a caller that wants to keep a depth must pass
    // it.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // A t outside 0..1 runs past the ends: from 0 to 10, t of 1.1 gives 11.
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // The zero vector when |a| is at most 0.00001.
    static Vec3 Normalize(Vec3 a) {
        float l = a.length();
        // The threshold also keeps a tiny vector of rounding noise from being blown up to unit
        // length.
        return l > 0.00001f ? a / l : Vec3{};
    }
    // b * (a.b) / (b.b); the zero vector when b is zero.
    static Vec3 Project(Vec3 a, Vec3 b) {
        float bb = Dot(b, b);
        // Projecting (3, 4) on (2, 0) gives a factor of 6 / 4 = 1.5, hence (3, 0); b need not have
        // unit length.
        return bb == 0 ? Vec3{} : b * (Dot(a, b) / bb);
    }
    // n must have unit length. (1, -1) against (0, 1) has a dot product of -1 and becomes (1, 1).
    static Vec3 Reflect(Vec3 v, Vec3 n) { return v - n * (2 * Dot(v, n)); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        // Channels are not clamped; 0..255 maps to 0..1, and larger values exceed 1.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Rises from 0 to length and falls back, repeating (t mod 2*length mirrored).
inline float PingPong(float t, float length) {
    // Without this, a zero length would make fmod return NaN.
    if (length <= 0) return 0;
    // fmod keeps the sign of t, so a negative remainder is shifted up by one period: length 2 and
    // t of -1 give 3, which mirrors to 1.
    float m = std::fmod(t, length * 2);
    if (m < 0) m += length * 2;
    return length - std::fabs(m - length);
}
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 3.1415927f / 180.f;

}  // namespace hp
