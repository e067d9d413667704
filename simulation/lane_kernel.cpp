// lane_kernel.cpp - the portable kernel of the lanes, and the choice of the AVX2 one where the
// processor has it.
#include "lane_kernel.h"

// GCC on x86-64 compiles the AVX2 and AVX-512 copies (lane_kernel_avx2.cpp,
// lane_kernel_avx512.cpp).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PALLORIN_AVX2_KERNEL 1
#endif

// The kernels give the same bits; AVX-512 does the eight lanes in one instruction, AVX2 in
// two, the portable kernel in four.
void IntegrateLanes(LaneBatch& batch, int kind, int count) {
#ifdef PALLORIN_AVX2_KERNEL
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx512) return IntegrateLanesAvx512(batch, kind, count);
    if (avx2) return IntegrateLanesAvx2(batch, kind, count);
#endif
    IntegrateStepsOfKind(batch, kind, count);
}
