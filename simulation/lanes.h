// lanes.h - the SIMD lanes of the long runs: a vector of LaneCount doubles, a selection by
// mask, and the sine the long runs use, written in plain additions and multiplications so
// that every lane, every machine and the browser give the same bits for the same argument.
// Its functions have internal linkage: each kernel compiled for its own processor has its
// own copy.
#pragma once

#include <cmath>
#include <cstdint>

constexpr int LaneCount = 8;
using Lane = double __attribute__((vector_size(LaneCount * sizeof(double))));
using LaneMask = int64_t __attribute__((vector_size(LaneCount * sizeof(double))));
using LaneBits = uint64_t __attribute__((vector_size(LaneCount * sizeof(double))));

namespace {

inline Lane Broadcast(double x) { return Lane{} + x; }

// a where the mask is set, else b.
inline Lane Select(LaneMask mask, Lane a, Lane b) {
    const LaneBits bits = (LaneBits)mask;
    return (Lane)(((LaneBits)a & bits) | ((LaneBits)b & ~bits));
}

inline bool AnyLane(LaneMask mask) {
    int64_t any = 0;
    for (int l = 0; l < LaneCount; l++) any |= mask[l];
    return any != 0;
}

// pi in four parts: the first three of 22 bits, so that q times each is exact for
// |q| < 2^31, and the rest.
constexpr double PiA = 0x1.921fb00000000p+1;
constexpr double PiB = 0x1.5110b00000000p-21;
constexpr double PiC = 0x1.1846980000000p-43;
constexpr double PiD = 0x1.3198a2e037073p-68;
constexpr double InversePi = 0x1.45f306dc9c883p-2;
// Adding it rounds a number below 2^51 to an integer, whose lowest bit is then the lowest
// bit of the sum's mantissa.
constexpr double RoundingShift = 0x1.8p52;
// Beyond it q pi is no longer exact in the parts above: such arguments go to std::sin.
constexpr double SineReductionLimit = 0x1.0p31 * PiA;

// The Taylor coefficients (-1)^k / (2k + 1)! for k = 1 to 11: on [-pi/2, pi/2] the first term
// left out is below 1e-20.
constexpr double SineCoefficients[] = {
    -0x1.5555555555555p-3,  0x1.1111111111111p-7,  -0x1.a01a01a01a01ap-13, 0x1.71de3a556c734p-19,
    -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33, -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,
    -0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66, -0x1.761b41316381ap-75};

// The polynomial of the coefficients in z by Estrin's scheme: pairs, then pairs of pairs, so
// that its chain of dependent operations is four long instead of ten.
inline Lane SinePolynomial(Lane z) {
    const double* c = SineCoefficients;
    const Lane z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const Lane a0 = c[0] + c[1] * z, a1 = c[2] + c[3] * z, a2 = c[4] + c[5] * z;
    const Lane a3 = c[6] + c[7] * z, a4 = c[8] + c[9] * z;
    const Lane b0 = a0 + a1 * z2, b1 = a2 + a3 * z2, b2 = a4 + c[10] * z2;
    return (b0 + b1 * z4) + b2 * z8;
}

// sin x = (-1)^q sin r with q = round(x / pi) and r = x - q pi in [-pi/2, pi/2] (Cody and
// Waite's reduction), sin r by its Taylor polynomial.
inline Lane SineLanes(Lane x) {
    const Lane shifted = x * InversePi + RoundingShift;
    const Lane q = shifted - RoundingShift;
    const LaneBits oddSign = (LaneBits)shifted << 63;
    Lane r = x - q * PiA;
    r = r - q * PiB;
    r = r - q * PiC;
    r = r - q * PiD;
    const Lane r2 = r * r;
    const Lane p = SinePolynomial(r2);
    Lane sine = (Lane)((LaneBits)(r + r * (r2 * p)) ^ oddSign);
    const Lane magnitude = Select((LaneMask)(x < 0), -x, x);
    const LaneMask far = ~(LaneMask)(magnitude < SineReductionLimit);
    if (AnyLane(far))
        for (int l = 0; l < LaneCount; l++)
            if (far[l]) sine[l] = std::sin(x[l]);
    return sine;
}

}  // namespace
