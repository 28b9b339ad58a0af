#include "platform/Maths.hpp"

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/BitCast.hpp"

namespace hp {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Every NaN result is this one: the bits of a NaN made by arithmetic differ
// between processors (and the browser's).
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsNaN(double x) { return x != x; }
bool IsInf(double x) { return x == kInf || x == -kInf; }
bool SignBit(double x) { return (BitCast<uint64_t>(x) >> 63) != 0; }
double Abs(double x) { return BitCast<double>(BitCast<uint64_t>(x) & ~(1ull << 63)); }
// 2^k for a normal exponent k (-1022..1023).
double Pow2(int k) { return BitCast<double>(static_cast<uint64_t>(k + 1023) << 52); }
// The nearest integer (halves away from zero); |x| well inside int64.
int64_t RoundToInt(double x) { return static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

// 1/n! and 1/n, rounded once at compile time (the products are exact doubles).
constexpr double InverseFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1 / f;
}

template <int N>
struct Table {
    double v[N];
};
// The series of atan: (-1)^n / (2n + 1).
constexpr Table<15> kAtanTerms = [] {
    Table<15> t{};
    for (int n = 0; n < 15; ++n) t.v[n] = (n % 2 ? -1.0 : 1.0) / (2 * n + 1);
    return t;
}();
// The series of atanh: 1 / (2n + 1).
constexpr Table<12> kAtanhTerms = [] {
    Table<12> t{};
    for (int n = 0; n < 12; ++n) t.v[n] = 1.0 / (2 * n + 1);
    return t;
}();
constexpr Table<15> kInverseFactorials = [] {
    Table<15> t{};
    for (int n = 0; n < 15; ++n) t.v[n] = InverseFactorial(n);
    return t;
}();

// Constants from a 4000-bit evaluation, as hex so they are the bits meant.
constexpr double kPi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kPio2 = 0x1.921fb54442d18p+0, kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kPio4 = 0x1.921fb54442d18p-1;
constexpr double k3Pio4 = 0x1.2d97c7f3321d2p+1;
constexpr double kPio6 = 0x1.0c152382d7366p-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanPio12 = 0.2679491924311227;  // 2 - sqrt(3)
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// pi/2 in three pieces, the first two of 33 bits: k times either is exact
// for every k below 2^20.
constexpr double kPio2Part1 = 0x1.921fb544p+0;
constexpr double kPio2Part2 = 0x1.0b4611a6p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
// ln 2 in two pieces, the first of 32 bits: k times it is exact for every
// exponent k.
constexpr double kLn2Hi = 0x1.62e42feep-1, kLn2Lo = 0x1.a39ef35793c76p-33;
// Below this the reduction by the pieces of pi/2 is exact enough; above it
// the angle is reduced by the bits of 2/pi.
constexpr double kMediumAngle = 0x1p20;

// The first 1280 bits of 2/pi after the point.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};

// The 32 bits of 2/pi starting at bit p after the point (bit 1 is worth
// 1/2); bits before the point are 0.
uint32_t TwoOverPiWord(int p) {
    if (p + 31 < 1) return 0;
    if (p < 1) return kTwoOverPiBits[0] >> (1 - p);
    const int i = (p - 1) / 32, shift = (p - 1) % 32;
    uint32_t w = kTwoOverPiBits[i] << shift;
    if (shift != 0) w |= kTwoOverPiBits[i + 1] >> (32 - shift);
    return w;
}

// x (finite, at least kMediumAngle) minus the nearest multiple of pi/2, and
// which multiple (mod 4). With x = m * 2^e, only the bits of 2/pi from 2^(1-e)
// down matter for x * 2/pi mod 4; 192 of them leave room for the deepest
// cancellation a double can show (about 61 bits).
double ReduceLarge(double x, int& quadrant) {
    const uint64_t bits = BitCast<uint64_t>(x);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
    const uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int first = e - 1;
    uint32_t c[6];  // least significant word first
    for (int j = 0; j < 6; ++j) c[5 - j] = TwoOverPiWord(first + 32 * j);
    // The low 192 bits of m * c: x * 2/pi in units of 2^-190.
    uint32_t r[6] = {};
    for (int k = 0; k < 2; ++k) {
        const uint64_t mk = k == 0 ? (m & 0xffffffffu) : (m >> 32);
        uint64_t carry = 0;
        for (int i = 0; i + k < 6; ++i) {
            const uint64_t t = mk * c[i] + r[i + k] + carry;  // cannot pass 2^64 - 1
            r[i + k] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    quadrant = static_cast<int>(r[5] >> 30);
    r[5] &= 0x3fffffffu;
    const bool negative = (r[5] & 0x20000000u) != 0;  // past half a quarter turn
    if (negative) {
        ++quadrant;
        uint64_t carry = 1;  // 2^190 - fraction, in two's complement
        for (uint32_t& w : r) {
            const uint64_t t = static_cast<uint64_t>(~w) + carry;
            w = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        r[5] &= 0x3fffffffu;
    }
    double f = 0;
    for (int i = 5; i >= 0; --i) f += static_cast<double>(r[i]) * Pow2(32 * i - 190);
    const double angle = f * kPio2 + f * kPio2Lo;
    quadrant &= 3;
    return negative ? -angle : angle;
}

// x minus the nearest multiple of pi/2 (|result| about pi/4 at most), and
// which multiple (mod 4).
double Reduce(double x, int& quadrant) {
    if (Abs(x) <= kPio4) {
        quadrant = 0;
        return x;
    }
    if (Abs(x) < kMediumAngle) {
        const int64_t k = RoundToInt(x * kTwoOverPi);
        const double kd = static_cast<double>(k);
        quadrant = static_cast<int>(k & 3);
        return ((x - kd * kPio2Part1) - kd * kPio2Part2) - kd * kPio2Part3;
    }
    const double r = ReduceLarge(Abs(x), quadrant);
    if (!SignBit(x)) return r;
    quadrant = (4 - quadrant) & 3;
    return -r;
}

// Taylor series on |r| <= pi/4: the first term left out is below 2^-60.
double SinKernel(double r) {
    if (r == 0) return r;  // keeps the sign of a zero
    constexpr double s1 = -InverseFactorial(3), s2 = InverseFactorial(5),
                     s3 = -InverseFactorial(7), s4 = InverseFactorial(9),
                     s5 = -InverseFactorial(11), s6 = InverseFactorial(13),
                     s7 = -InverseFactorial(15), s8 = InverseFactorial(17);
    const double z = r * r;
    return r + r * z * (s1 + z * (s2 + z * (s3 + z * (s4 + z * (s5 + z * (s6 + z * (s7 + z * s8)))))));
}

double CosKernel(double r) {
    constexpr double c2 = InverseFactorial(4), c3 = -InverseFactorial(6),
                     c4 = InverseFactorial(8), c5 = -InverseFactorial(10),
                     c6 = InverseFactorial(12), c7 = -InverseFactorial(14),
                     c8 = InverseFactorial(16), c9 = -InverseFactorial(18);
    const double z = r * r;
    return (1 - 0.5 * z) +
           z * z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * (c6 + z * (c7 + z * (c8 + z * c9)))))));
}

// atan on [0, 1]: past tan(pi/12) turned back by pi/6, then the series to
// u^29 (|u| <= tan(pi/12), the first term left out below 2^-56).
double AtanKernel(double t) {
    double base = 0;
    if (t > kTanPio12) {
        t = (t * kSqrt3 - 1) / (t + kSqrt3);
        base = kPio6;
    }
    const double z = t * t;
    double p = 0;
    for (int n = 14; n >= 1; --n) p = kAtanTerms.v[n] + z * p;
    return base + (t + t * z * p);
}

double Exp(double x) {
    if (IsNaN(x)) return kNaN;
    if (x > 709.782712893384) return kInf;
    if (x < -745.1332191019412) return 0;
    const int k = static_cast<int>(RoundToInt(x * kInvLn2));
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
    double p = kInverseFactorials.v[14];
    for (int n = 13; n >= 0; --n) p = p * r + kInverseFactorials.v[n];
    if (k > 1023) return p * 2 * Pow2(k - 1);
    if (k < -1021) return p * Pow2(k + 1000) * Pow2(-1000);
    return p * Pow2(k);
}

double Log(double x) {
    if (IsNaN(x) || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (IsInf(x)) return x;
    int e = 0;
    if (x < 0x1p-1022) {  // subnormal: make it normal first
        x *= 0x1p54;
        e = -54;
    }
    const uint64_t bits = BitCast<uint64_t>(x);
    e += static_cast<int>(bits >> 52) - 1023;
    double m = BitCast<double>((bits & ((1ull << 52) - 1)) | (1023ull << 52));  // [1, 2)
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716: the series to s^23.
    const double f = m - 1, s = f / (2 + f), z = s * s;
    double p = 0;
    for (int n = 11; n >= 1; --n) p = kAtanhTerms.v[n] + z * p;
    const double logM = 2 * s + 2 * s * z * p;
    return e * kLn2Hi + (logM + e * kLn2Lo);
}

double PowDouble(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (IsNaN(x) || IsNaN(y)) return kNaN;
    const double ay = Abs(y);
    const bool yInteger = ay >= 0x1p53 || static_cast<double>(static_cast<int64_t>(y)) == y;
    const bool yOdd = ay < 0x1p53 && yInteger && (static_cast<int64_t>(y) & 1) != 0;
    if (IsInf(y)) {
        const double ax = Abs(x);
        if (ax == 1) return 1;
        return (ax > 1) == (y > 0) ? kInf : 0;
    }
    if (x == 0 || IsInf(x)) {
        // 0^y and inf^y: one of 0 and inf, signed for an odd integer y.
        const bool big = (x == 0) == (y < 0);
        const double v = big ? kInf : 0;
        return SignBit(x) && yOdd ? -v : v;
    }
    if (x < 0) {
        if (!yInteger) return kNaN;
        const double v = Exp(y * Log(-x));
        return yOdd ? -v : v;
    }
    return Exp(y * Log(x));
}

}  // namespace

double Sin(double x) {
    if (IsNaN(x) || IsInf(x)) return kNaN;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double Cos(double x) {
    if (IsNaN(x) || IsInf(x)) return kNaN;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double Atan2(double y, double x) {
    if (IsNaN(x) || IsNaN(y)) return kNaN;
    const double ax = Abs(x), ay = Abs(y);
    double a = 0;
    if (IsInf(ax) && IsInf(ay)) {
        a = SignBit(x) ? k3Pio4 : kPio4;
    } else if (IsInf(ax)) {
        a = SignBit(x) ? kPi : 0;
    } else if (IsInf(ay)) {
        a = kPio2;
    } else if (ay == 0) {
        a = SignBit(x) ? kPi : 0;  // atan2(+-0, -0) is +-pi, as the C library has it
    } else if (ay <= ax) {
        const double k = AtanKernel(ay / ax);
        a = SignBit(x) ? (kPi - k) + kPiLo : k;
    } else {
        const double k = AtanKernel(ax / ay);
        a = SignBit(x) ? (kPio2 + k) + kPio2Lo : (kPio2 - k) + kPio2Lo;
    }
    return SignBit(y) ? -a : a;
}

float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Pow(float x, float y) {
    return static_cast<float>(PowDouble(static_cast<double>(x), static_cast<double>(y)));
}

Vec2 RotateZ(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDeg2Rad;
    const float c = Cos(r), s = Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec3 RotateZ(Vec3 v, float degrees) {
    const Vec2 turned = RotateZ(Vec2{v.x, v.y}, degrees);
    return {turned.x, turned.y, v.z};
}

}  // namespace hp
