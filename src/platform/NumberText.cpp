#include "platform/NumberText.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace hp {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as digits * 10^exponent, the digits without leading or
// trailing zeros (none for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int64_t exponent = 0;
};

// The whole text in the grammar std::from_chars reads in its general format.
std::optional<Decimal> ReadDecimal(std::string_view t) {
    Decimal d;
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && t[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t mantissaDigits = 0;
    int64_t afterPoint = 0;
    auto takeDigit = [&](char c) {
        ++mantissaDigits;
        if (!d.digits.empty() || c != '0') d.digits += c;
    };
    for (; i < n && IsDigit(t[i]); ++i) takeDigit(t[i]);
    if (i < n && t[i] == '.') {
        for (++i; i < n && IsDigit(t[i]); ++i) {
            takeDigit(t[i]);
            ++afterPoint;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        size_t exponentDigits = 0;
        for (; i < n && IsDigit(t[i]); ++i, ++exponentDigits)
            exponent = std::min<int64_t>(exponent * 10 + (t[i] - '0'), int64_t{1} << 50);
        if (exponentDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    // Leading zeros after the point were skipped but still shift the point.
    d.exponent = exponent - afterPoint;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// Text of digits * 10^exponent with no decimal point, so that the C
// library reads it the same in every locale.
std::string PlainText(bool negative, const std::string& digits, int64_t exponent) {
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

template <class T>
T ReadC(const std::string& text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

template <class T>
std::optional<T> FromText(std::string_view text) {
    std::optional<Decimal> d = ReadDecimal(text);
    if (!d) return std::nullopt;
    if (d->digits.empty()) return d->negative ? -T(0) : T(0);
    // Far out of range either way: no need to hand the C library a huge exponent.
    const int64_t magnitude = static_cast<int64_t>(d->digits.size()) + d->exponent;
    if (magnitude > 400 || magnitude < -400) return std::nullopt;
    const T v = ReadC<T>(PlainText(d->negative, d->digits, d->exponent));
    // Too large or too small for the type: std::from_chars refuses both.
    if (std::isinf(v) || v == 0) return std::nullopt;
    return v;
}

// digits + 1 and digits - 1 in their last place.
std::string NextUp(std::string s) {
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return s;
        }
        s[i] = '0';
    }
    return "1" + s;
}
std::string NextDown(std::string s) {
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] != '0') {
            --s[i];
            break;
        }
        s[i] = '9';
    }
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The shortest digits d1 d2 ... that read back as v (finite, above 0), and
// the exponent of d1: v reads as d1.d2... * 10^exponent. The C library's
// correctly rounded %.*e gives the nearest candidate of each length; where v
// sits on a power of two its interval is lopsided, and the one candidate of
// that length inside it may be the neighbour on the far side.
template <class T>
void Shortest(T v, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
    char buf[64];
    for (int p = 1; p <= kMaxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        std::string d;
        const char* c = buf;
        for (; *c && *c != 'e'; ++c)
            if (IsDigit(*c)) d += *c;  // whatever the locale's point is
        const int x = *c == 'e' ? std::atoi(c + 1) : 0;
        const int64_t last = x - (p - 1);
        for (const std::string& candidate : {d, NextUp(d), NextDown(d)}) {
            if (candidate.empty() || ReadC<T>(PlainText(false, candidate, last)) != v) continue;
            // A carry or a borrow may have changed the length.
            digits = candidate;
            exponent = static_cast<int>(last + static_cast<int64_t>(digits.size()) - 1);
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            return;
        }
    }
    // Not reached: kMaxDigits always read back.
    std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, static_cast<double>(v));
    digits.clear();
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
        if (IsDigit(*c)) digits += *c;
    exponent = *c == 'e' ? std::atoi(c + 1) : 0;
}

template <class T>
std::string ToText(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const T v = std::fabs(value);
    std::string digits;
    int x = 0;
    Shortest(v, digits, x);
    const int n = static_cast<int>(digits.size());

    const int absX = x < 0 ? -x : x;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absX >= 100 ? 3 : 2);
    int fixedLength = 0;
    if (x >= n - 1)
        fixedLength = x + 1;
    else if (x >= 0)
        fixedLength = n + 1;
    else
        fixedLength = n + 1 - x;

    if (fixedLength <= sciLength) {
        if (x >= n - 1) {
            // A whole number is written out exactly, every digit its own.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
            return sign + buf;
        }
        if (x >= 0) return sign + digits.substr(0, x + 1) + "." + digits.substr(x + 1);
        return sign + "0." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
    }
    std::string out = sign + digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    out += x < 0 ? "e-" : "e+";
    if (absX < 10) out += '0';
    return out + std::to_string(absX);
}

}  // namespace

std::optional<double> DoubleFromText(std::string_view text) { return FromText<double>(text); }
std::optional<float> FloatFromText(std::string_view text) { return FromText<float>(text); }
std::string TextOfNumber(double value) { return ToText(value); }
std::string TextOfNumber(float value) { return ToText(value); }

}  // namespace hp
