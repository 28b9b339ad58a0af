#pragma once
// The transcendental functions of the game's logic, written in plain IEEE
// arithmetic (range reduction and polynomials in double), so that every
// machine and every C library gives the same bits: the window, the headless
// runner and the browser build play exactly the same game for the same seed
// and input. The C library's sin, cos, atan2 and pow differ in their last
// bits from one library to the next; nothing that moves what the game's
// events see may call them (drawing alone may).
//
// The float forms are computed in double and rounded once, so they are
// correctly rounded but for the rarest near-halfway cases; the double forms
// of sin, cos and atan2 are within a few ulp. NaN and the infinities follow the C library's rules.
// Build with floating-point contraction off (the project's default) so that
// no compiler fuses the polynomials into other bits.
#include "platform/Vec.hpp"

namespace hp {

float Sin(float radians);
float Cos(float radians);
// The angle of (x, y) in radians, in [-pi, pi], as atan2(y, x).
float Atan2(float y, float x);
// base to the power exponent.
float Pow(float base, float exponent);

double Sin(double radians);
double Cos(double radians);
double Atan2(double y, double x);

// v turned about the z axis by `degrees` (counter-clockwise), z kept.
Vec2 RotateZ(Vec2 v, float degrees);
Vec3 RotateZ(Vec3 v, float degrees);

}  // namespace hp
