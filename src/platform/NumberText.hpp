#pragma once
// Floating-point numbers to text and back, the same on every machine and in
// every locale (the point is always '.'), for the standard libraries that
// have no floating-point std::from_chars / std::to_chars (the browser
// build's). The results are exactly those of the standard calls where they
// exist: tests hold them to that.
#include <optional>
#include <string>
#include <string_view>

namespace hp {

// The whole text as a finite number, read as std::from_chars with
// std::chars_format::general reads it and rounded correctly: an optional
// leading '-' (no '+', no spaces), digits with an optional point (at least
// one digit: "5.", ".5"), an optional exponent ("e-3", "E+7"). Nothing for
// any other text, for a number too large for the type, and for one too small
// that would read as 0 (as std::from_chars refuses them); "inf" and "nan"
// are refused too.
std::optional<double> DoubleFromText(std::string_view text);
std::optional<float> FloatFromText(std::string_view text);

// The shortest text that reads back as the same value, laid out exactly as
// std::to_chars(first, last, value) lays it out: fixed or scientific,
// whichever is shorter, fixed on a tie ("0.001", "1e-05", "1e+16",
// "123456792"); "inf", "-inf", "nan", "-nan" for the others.
std::string TextOfNumber(double value);
std::string TextOfNumber(float value);

}  // namespace hp
