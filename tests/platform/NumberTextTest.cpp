/*
 * Checks the conversions between numbers and text: what TextOfNumber writes, and what
 * FloatFromText and DoubleFromText accept or refuse with an empty optional. Fixed tables pin
 * chosen texts and edge cases on every target, and a round trip over random floats ties writer and
 * reader together. Where the standard library has floating-point charconv, two more tests compare
 * both directions with it through the wrappers StdText and StdRead. The random generators have
 * fixed seeds, so a failing input comes up again on the next run.
 */
#include "platform/NumberText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/BitCast.hpp"

// Where the standard library has floating-point to_chars and from_chars,
// they are the reference; the tables below hold on every target.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define HATCHPOP_HAS_FLOAT_CHARCONV 1
#endif

namespace {

using hp::BitCast;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NumberText, WritesTheShortestTextLaidOutFixedOrScientific) {
    struct FloatCase {
        float value;
        const char* text;
    };
    const FloatCase floats[] = {
        {0.f, "0"},           {-0.f, "-0"},
        {1.f, "1"},           {-2.5f, "-2.5"},
        {0.1f, "0.1"},        {0.001f, "0.001"},  // fixed on a tie with "1e-03"
        {1e-5f, "1e-05"},     {1e10f, "1e+10"},
        {10000.f, "10000"},   {123456789.f, "123456792"},  // a whole number: every digit
        {8.5899735e9f, "8589973504"}, {1.2345e13f, "1.2345e+13"},
        {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
        {kInf, "inf"},        {-kInf, "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    // Comparing text instead of numbers keeps -0 apart from 0 and lets NaN be checked, which as a
    // number equals nothing.
    for (const FloatCase& c : floats) EXPECT_EQ(hp::TextOfNumber(c.value), c.text) << c.text;
    struct DoubleCase {
        double value;
        const char* text;
    };
    // The shorter layout wins and a tie goes to fixed: 1.2345678901234568e+21 and the whole number
    // 1234567890123456774144 both take 22 characters, so the digits are written, while 1e+16 beats
    // its 17 digits.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {123.456, "123.456"},
        {1e16, "1e+16"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {9007199254740992.0, "9007199254740992"},
        {1.2345678901234568e21, "1234567890123456774144"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-1.5e-7, "-1.5e-07"},
    };
    for (const DoubleCase& c : doubles) EXPECT_EQ(hp::TextOfNumber(c.value), c.text) << c.text;
}

TEST(NumberText, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool asFloat, asDouble;
        double value;
    };
    // The value counts just where a flag is true; refused rows carry 0 as a filler. A zero with a
    // huge exponent is still zero and is accepted, while a nonzero text too small for the type is
    // refused instead of becoming 0.
    const Case cases[] = {
        {"1", true, true, 1},
        {"-1", true, true, -1},
        {".5", true, true, 0.5},
        {"-.5", true, true, -0.5},
        {"5.", true, true, 5},
        {"00012", true, true, 12},
        {"1e5", true, true, 1e5},
        {"1E+5", true, true, 1e5},
        {"2.5e-3", true, true, 2.5e-3},
        {"0e999999999999", true, true, 0},
        {"1e39", false, true, 1e39},         // past the largest float
        {"3.4028236e38", false, true, 3.4028236e38},
        {"3.4028235e38", true, true, 3.4028235e38},
        {"1e-46", false, true, 1e-46},       // a float would read it as 0
        {"1e-39", true, true, 1e-39},        // a float below the normal range
        {"1e400", false, false, 0},
        {"1e-400", false, false, 0},
        {"1e-99999999999", false, false, 0},
        {"+1", false, false, 0},
        {" 1", false, false, 0},
        {"1 ", false, false, 0},
        {"1e", false, false, 0},
        {"1e+", false, false, 0},
        {"e5", false, false, 0},
        {".", false, false, 0},
        {"-", false, false, 0},
        {"", false, false, 0},
        {"--1", false, false, 0},
        {"1.2.3", false, false, 0},
        {"1,5", false, false, 0},
        {"0x10", false, false, 0},
        {"inf", false, false, 0},
        {"-infinity", false, false, 0},
        {"nan", false, false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<float> f = hp::FloatFromText(c.text);
        const std::optional<double> d = hp::DoubleFromText(c.text);
        ASSERT_EQ(f.has_value(), c.asFloat) << '"' << c.text << '"';
        ASSERT_EQ(d.has_value(), c.asDouble) << '"' << c.text << '"';
        if (f) {
            EXPECT_EQ(*f, static_cast<float>(c.value)) << c.text;
        }
        if (d) {
            EXPECT_EQ(*d, c.value) << c.text;
        }
    }
    // -0 equals 0 in a comparison, so the sign bit has to be looked at.
    EXPECT_TRUE(std::signbit(*hp::FloatFromText("-0")));
    // Many digits, the point far from the value's digits.
    const std::string longText = "0." + std::string(500, '0') + "125e501";
    // After 500 zeros the digits 125 stand for 0.125e-500; times 1e501 that is 1.25.
    EXPECT_EQ(hp::DoubleFromText(longText), 1.25);
    EXPECT_EQ(hp::FloatFromText(std::string(300, '9')), std::nullopt);
    EXPECT_EQ(hp::DoubleFromText(std::string(300, '9')), 1e300);
}

TEST(NumberText, EveryFloatReadsBackFromItsText) {
    std::mt19937 rng(17);
    for (int i = 0; i < 100000; ++i) {
        const float f = BitCast<float>(static_cast<uint32_t>(rng()));
        // Random bits spread over the whole exponent range; infinities and NaN are left out
        // because the reader refuses them.
        if (!std::isfinite(f)) continue;
        const std::optional<float> back = hp::FloatFromText(hp::TextOfNumber(f));
        ASSERT_TRUE(back.has_value()) << hp::TextOfNumber(f);
        EXPECT_EQ(BitCast<uint32_t>(*back), BitCast<uint32_t>(f)) << hp::TextOfNumber(f);
    }
}

#ifdef HATCHPOP_HAS_FLOAT_CHARCONV

template <class T>
std::string StdText(T v) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308.
    // to_chars adds no terminator, hence r.ptr as the end.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::optional<T> StdRead(const std::string& s) {
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars stops before trailing text without an error and reads inf and nan; the reader
    // under test refuses both, so the reference must too.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

TEST(NumberText, WritesByteForByteWhatToCharsWrites) {
    std::mt19937_64 rng(23);
    auto both = [](auto v) { EXPECT_EQ(hp::TextOfNumber(v), StdText(v)); };
    for (int i = 0; i < 50000; ++i) {
        both(BitCast<double>(static_cast<uint64_t>(rng())));
        both(BitCast<float>(static_cast<uint32_t>(rng())));
    }
    // Powers of two, whose intervals are lopsided, and their neighbours.
    for (int e = -1074; e < 1024; ++e) {
        // At a normal power of two the gap to the number below is half the gap above. The
        // exponents run from the smallest subnormal, 2^-1074, to 2^1023, where 2 * p is infinity
        // but still serves as a direction.
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)}) both(v);
    }
    for (int e = -149; e < 128; ++e) {
        const float p = std::ldexp(1.f, e);
        for (float v : {p, std::nextafter(p, 0.f), std::nextafter(p, kInf)}) both(v);
    }
    // Decimals and whole numbers around the fixed/scientific turn.
    for (int i = -10000; i <= 10000; ++i) {
        both(i / 1000.0);
        both(static_cast<float>(i) / 1000);
        both(i * 1e15);
        both(static_cast<float>(i) * 1e7f);
    }
}

TEST(NumberText, ReadsByteForByteWhatFromCharsReads) {
    std::mt19937_64 rng(29);
    const char alphabet[] = "0123456789.-+eE x";
    for (int i = 0; i < 200000; ++i) {
        std::string s;
        if (i % 3 == 0) {
            const uint64_t whole = rng() % 100000, part = rng() % 1000000;
            const int exponent = static_cast<int>(rng() % 100) - 50;
            s = std::to_string(whole) + "." + std::to_string(part) + "e" + std::to_string(exponent);
        } else if (i % 3 == 1) {
            // Random bits can also spell inf or nan here, which both sides must refuse.
            s = StdText(BitCast<double>(static_cast<uint64_t>(rng())));
        } else {
            // One less than sizeof keeps the terminating zero of the literal out of the picks.
            for (size_t n = 1 + rng() % 10; n > 0; --n) s += alphabet[rng() % (sizeof alphabet - 1)];
        }
        const std::optional<float> f = hp::FloatFromText(s), wantF = StdRead<float>(s);
        const std::optional<double> d = hp::DoubleFromText(s), wantD = StdRead<double>(s);
        ASSERT_EQ(f.has_value(), wantF.has_value()) << '"' << s << '"';
        ASSERT_EQ(d.has_value(), wantD.has_value()) << '"' << s << '"';
        if (f) {
            EXPECT_EQ(BitCast<uint32_t>(*f), BitCast<uint32_t>(*wantF)) << s;
        }
        if (d) {
            EXPECT_EQ(BitCast<uint64_t>(*d), BitCast<uint64_t>(*wantD)) << s;
        }
    }
}

#endif

}  // namespace
