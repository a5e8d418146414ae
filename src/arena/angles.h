// The battle's angle conventions: radians, 0 up the screen, growing clockwise.
#pragma once

#include <cmath>

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesToRadians = 0.017453292519943295;

// One step of length v along angle a.
inline double StepX(double angle, double v) { return std::sin(angle) * v; }
inline double StepY(double angle, double v) { return -std::cos(angle) * v; }
