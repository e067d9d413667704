// lane_kernel_avx512.cpp - the kernel of the lanes compiled for AVX-512 (without fused
// multiply-adds, so that its results are the portable kernel's to the bit).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("avx512f")

#include "lane_kernel.h"

void IntegrateLanesAvx512(LaneBatch& batch, int kind, int count) {
    IntegrateStepsOfKind(batch, kind, count);
}
#endif
