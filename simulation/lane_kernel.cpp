// lane_kernel.cpp - the portable kernel of the lanes, and the choice of the AVX2 one where the
// processor has it.
#include "lane_kernel.h"

// GCC on x86-64 compiles the AVX2 and AVX-512 copies (lane_kernel_avx2.cpp,
// lane_kernel_avx512.cpp).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PALLORIN_AVX2_KERNEL 1
#include <cpuid.h>

// The vector kernels the processor runs and the system keeps the registers of.
struct VectorSupport {
    bool avx2 = false;
    bool avx512 = false;
};

// Asked the first time lanes run. The compiler's own check would ask at every start of the
// program, and in a virtual machine each question traps: 5 % of a headless run that draws
// one page.
static VectorSupport AskVectorSupport() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return {};
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    constexpr unsigned VectorState = 0x6, WideVectorState = 0xe6;  // SSE+AVX, and the AVX-512 parts
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return {};
    return {(low & VectorState) == VectorState && (b & bit_AVX2),
            (low & WideVectorState) == WideVectorState && (b & bit_AVX512F)};
}
#endif

// The kernels give the same bits; AVX-512 does the eight lanes in one instruction, AVX2 in
// two, the portable kernel in four.
void IntegrateLanes(LaneBatch& batch, int kind, int count) {
#ifdef PALLORIN_AVX2_KERNEL
    static const VectorSupport support = AskVectorSupport();
    if (support.avx512) return IntegrateLanesAvx512(batch, kind, count);
    if (support.avx2) return IntegrateLanesAvx2(batch, kind, count);
#endif
    IntegrateStepsOfKind(batch, kind, count);
}
