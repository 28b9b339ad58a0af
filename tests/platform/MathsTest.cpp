#include "platform/Maths.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/BitCast.hpp"

namespace {

using hp::BitCast;

// The error of `got` in units in the last place of the float nearest `exact`
// (the C library's double result, good to well under a float ulp).
double FloatUlps(float got, double exact) {
    const float nearest = static_cast<float>(exact);
    const float next = std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity());
    const double ulp = static_cast<double>(next) - std::fabs(nearest);
    return std::fabs(static_cast<double>(got) - exact) / ulp;
}

double DoubleUlps(double got, double exact) {
    const double ulp = std::nextafter(std::fabs(exact), std::numeric_limits<double>::infinity()) -
                       std::fabs(exact);
    return std::fabs(got - exact) / ulp;
}

bool SameBits(float a, float b) {
    return BitCast<uint32_t>(a) == BitCast<uint32_t>(b) || (a != a && b != b);
}

// A float result is the double result rounded once: the error stays at half
// an ulp, save for double rounding right at a halfway point.
constexpr double kFloatUlps = 0.501;

TEST(Maths, SinAndCosAreRoundedCorrectlyOverTheGamesAnglesAndEveryFloat) {
    double worstSin = 0, worstCos = 0, worstSinD = 0, worstCosD = 0;
    auto check = [&](float x) {
        const double xd = x;
        worstSin = std::max(worstSin, FloatUlps(hp::Sin(x), std::sin(xd)));
        worstCos = std::max(worstCos, FloatUlps(hp::Cos(x), std::cos(xd)));
        worstSinD = std::max(worstSinD, DoubleUlps(hp::Sin(xd), std::sin(xd)));
        worstCosD = std::max(worstCosD, DoubleUlps(hp::Cos(xd), std::cos(xd)));
    };
    // Every angle of a turn in steps of a thousandth of a degree, both ways.
    for (int i = -720000; i <= 720000; ++i) check(static_cast<float>(i) / 1000 * 0.017453292f);
    // Any float at all, up to 3.4e38 radians (reduced by the bits of 2/pi).
    std::mt19937 rng(5);
    for (int i = 0; i < 300000; ++i) {
        const float x = BitCast<float>(static_cast<uint32_t>(rng()));
        if (std::isfinite(x)) check(x);
    }
    EXPECT_LE(worstSin, kFloatUlps);
    EXPECT_LE(worstCos, kFloatUlps);
    EXPECT_LE(worstSinD, 4);
    EXPECT_LE(worstCosD, 4);
}

TEST(Maths, Atan2IsRoundedCorrectlyInEveryQuadrant) {
    double worst = 0, worstD = 0;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> near(-20, 20);
    for (int i = 0; i < 400000; ++i) {
        float y = near(rng), x = near(rng);
        if (i % 2) {  // any floats, tiny and huge
            y = BitCast<float>(static_cast<uint32_t>(rng()));
            x = BitCast<float>(static_cast<uint32_t>(rng()));
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
        }
        const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
        worst = std::max(worst, FloatUlps(hp::Atan2(y, x), exact));
        worstD = std::max(worstD, DoubleUlps(hp::Atan2(static_cast<double>(y), static_cast<double>(x)), exact));
    }
    EXPECT_LE(worst, kFloatUlps);
    EXPECT_LE(worstD, 4);
}

TEST(Maths, PowIsRoundedCorrectlyForGlides) {
    // A glide keeps rate^dt of its speed: rates in (0, 2), steps and spans of time.
    double worst = 0;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> base(0, 2), exponent(-40, 40);
    for (int i = 0; i < 300000; ++i) {
        const float b = base(rng), e = exponent(rng);
        const double exact = std::pow(static_cast<double>(b), static_cast<double>(e));
        if (b == 0 || exact > 3e38 || exact < 1e-37) continue;
        worst = std::max(worst, FloatUlps(hp::Pow(b, e), exact));
    }
    EXPECT_LE(worst, kFloatUlps);
}

TEST(Maths, ZerosInfinitiesAndNaNAreTheCLibrarysOwn) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.f, -0.f, 1.f, -1.f, 1e-45f, -1e-45f, 3.4e38f, -3.4e38f, inf, -inf, nan};
    for (float x : specials) {
        EXPECT_TRUE(SameBits(hp::Sin(x), std::sin(x))) << "sin " << x;
        EXPECT_TRUE(SameBits(hp::Cos(x), std::cos(x))) << "cos " << x;
        for (float y : specials) {
            const float exact =
                static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
            EXPECT_TRUE(SameBits(hp::Atan2(y, x), exact)) << "atan2 " << y << ", " << x;
        }
    }
    const float bases[] = {0.f, -0.f, 1.f, -1.f, 2.f, -2.f, 0.5f, inf, -inf, nan};
    const float exponents[] = {0.f, -0.f, 1.f, -1.f, 2.f, 3.f, -3.f, 0.5f, inf, -inf, nan};
    for (float b : bases)
        for (float e : exponents)
            EXPECT_TRUE(SameBits(hp::Pow(b, e), std::pow(b, e))) << "pow " << b << ", " << e;
}

// The bits every machine must give: a hash over a sweep of each function.
// The native and the browser build both hold it; a change to the polynomials
// or the reductions that moves a single bit shows here (and moves games).
TEST(Maths, TheSameBitsOnEveryMachine) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float v) {
        hash = (hash ^ BitCast<uint32_t>(v)) * 1099511628211ull;
    };
    for (int i = -5000; i <= 5000; ++i) {
        const float x = static_cast<float>(i) * 0.0123f;
        mix(hp::Sin(x));
        mix(hp::Cos(x));
        mix(hp::Atan2(x, 1.5f - x * 0.25f));
        mix(hp::Pow(0.135f, static_cast<float>(i) / 600));
        mix(hp::Sin(x * 1e9f));
    }
    EXPECT_EQ(hash, 8908243915260125219ull);
}

}  // namespace
