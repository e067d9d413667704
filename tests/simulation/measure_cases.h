// measure_cases.h - runs whose measurement is known without the program's integrator: the
// exact period of the free pendulum, the damped and the resonant linear oscillator, a run with
// one crest and a run at rest. Shared by the simulation's and the shell's tests of M.
#pragma once

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "simulation.h"

struct MeasureCase {
    const char* name;
    PendulumParameters params;
    int dampingKind;
    int drivingKind;
    RunMeasurement expected;   // NaN where there is nothing to measure
    RunMeasurement tolerance;  // absolute, for each value
};

// Cases print as their names.
inline void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

namespace measure_cases {

constexpr double Pi = std::numbers::pi;
constexpr double LastTime = 399 * 0.05;  // t[400] of a run with dt = 0.05 s

// K(k), the complete elliptic integral of the first kind, by the arithmetic-geometric mean.
inline double EllipticK(double k) {
    double a = 1, b = std::sqrt(1 - k * k);
    for (int n = 0; n < 40; n++) {
        const double mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
    }
    return Pi / (2 * a);
}

// The exact period of a free swing from rest at theta0, 4 sqrt(R/g) K(sin(theta0/2)).
inline double FreePeriod(double R, double g, double theta0) {
    return 4 * std::sqrt(R / g) * EllipticK(std::sin(theta0 / 2));
}

inline double Energy(double theta, double omega, double g) {
    return 0.5 * omega * omega + g * (1 - std::cos(theta));  // m = R = I = 1
}

// A free swing from rest: its crests are theta0 again every period, and E stays but for the
// integration error (0.008 % in 20 s of 0.05 s steps).
inline MeasureCase FreeSwing(const char* name, double R, double theta0, double g,
                             double periodTolerance) {
    PendulumParameters p;
    p.R = R;
    p.I = MomentOfInertia(p.m, R);
    p.theta0 = theta0;
    p.g = g;
    const double period = FreePeriod(R, g, theta0);
    const int crests = static_cast<int>(std::floor(LastTime / period));
    return {name,
            p,
            Viscous,
            Impulsive,
            {crests, period, 2 * Pi * std::sqrt(R / g), theta0, 1.0, 0.0},
            {0, periodTolerance, 1e-9, 5e-5, 5e-5, 0.02}};
}

// theta0 e^(-beta t) (cos wd t + beta/wd sin wd t), beta = b/2I: crests every 2 pi / wd, each
// e^(-beta 2 pi / wd) of the one before. A swing of 0.01 rad is linear to a few millionths.
inline MeasureCase ViscousDamping() {
    PendulumParameters p;
    p.theta0 = 0.01;
    p.b = 0.2;
    const double beta = p.b / 2, w0 = std::sqrt(9.8), wd = std::sqrt(9.8 - beta * beta);
    const double period = 2 * Pi / wd;
    const auto theta = [&](double t) {
        return p.theta0 * std::exp(-beta * t) * (std::cos(wd * t) + beta / wd * std::sin(wd * t));
    };
    const auto omega = [&](double t) {
        return -p.theta0 * std::exp(-beta * t) * (w0 * w0 / wd) * std::sin(wd * t);
    };
    const double e2 = Energy(theta(0.05), omega(0.05), 9.8);
    const double e400 = Energy(theta(LastTime), omega(LastTime), 9.8);
    return {"ViscousDamping",
            p,
            Viscous,
            Impulsive,
            {9, period, 2 * Pi / w0, p.theta0 * std::exp(-beta * 9 * period),
             std::exp(-beta * period), 100 * (e400 - e2) / e2},
            {0, 1e-4, 1e-9, 5e-7, 5e-5, 0.05}};
}

// From rest at the bottom, A sin(w t) at w = sqrt(g/R), A = R F0 / I: theta =
// A/(2 w^2) (sin wt - wt cos wt), omega = (A/2) t sin wt, crests at wt = pi, 3 pi, ... of
// height A/(2 w^2) times wt, so ten of them in 20 s. At 0.03 rad the swing is slower than the
// linear one by a few hundred thousandths.
inline MeasureCase ResonanceDrive() {
    PendulumParameters p;
    p.theta0 = 0;
    p.F0 = 0.01;
    const double w = std::sqrt(9.8), A = p.F0;
    p.T0 = 2.007;  // 2 pi / w as the data screen's field holds it, 0.00005 short
    const auto theta = [&](double t) {
        return A / (2 * w * w) * (std::sin(w * t) - w * t * std::cos(w * t));
    };
    const auto omega = [&](double t) { return A / 2 * t * std::sin(w * t); };
    const double e2 = Energy(theta(0.05), omega(0.05), 9.8);
    const double e400 = Energy(theta(LastTime), omega(LastTime), 9.8);
    const double dE = 100 * (e400 - e2) / e2;
    return {"ResonanceDrive",
            p,
            Viscous,
            Sinusoidal,
            {10, 2 * Pi / w, 2 * Pi / w, A / (2 * w * w) * 19 * Pi, std::pow(19.0, 1.0 / 9), dE},
            {0, 3e-4, 1e-9, 5e-6, 1e-3, 0.01 * dE}};
}

// A time step so short that the run ends 2.8 s in, after the first crest of the swing.
inline MeasureCase OneCrest() {
    MeasureCase c = FreeSwing("OneCrest", 1.0, 0.1, 9.8, 0);
    c.params.dt = 0.007;
    c.expected.crests = 1;
    c.expected.period = NAN;
    c.expected.ratio = NAN;
    return c;
}

// Jupiter's swing takes 1.26 s, 25 steps of 0.05 s: the integration loses 0.13 % of E in
// the run, and the crests sink by 0.06 mrad.
inline MeasureCase OnJupiter() {
    MeasureCase c = FreeSwing("OnJupiter", 1.0, 0.1, 24.79, 1e-4);
    c.tolerance.amplitude = 1e-4;
    c.tolerance.energyChange = 0.2;
    return c;
}

// At rest at the bottom, undriven: no crest, and E[2] = 0 leaves the change of E out.
inline MeasureCase AtRest() {
    MeasureCase c = FreeSwing("AtRest", 1.0, 0.0, 9.8, 0);
    c.expected = {0, NAN, c.expected.smallSwingPeriod, NAN, NAN, NAN};
    return c;
}

}  // namespace measure_cases

inline std::vector<MeasureCase> MeasureCases() {
    using namespace measure_cases;
    return {FreeSwing("SmallSwing", 1.0, 0.1, 9.8, 1e-4),
            FreeSwing("LargeSwing", 2.45, 2.5, 9.8, 5e-4),
            FreeSwing("OnTheMoon", 1.0, 0.1, 1.62, 1e-4),
            OnJupiter(),
            ViscousDamping(),
            ResonanceDrive(),
            OneCrest(),
            AtRest()};
}
