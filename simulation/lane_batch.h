// lane_batch.h - a batch of LaneCount values integrated side by side, one in each SIMD lane,
// and the kernel that integrates it (lane_kernel.h).
#pragma once

#include <vector>

#include "lanes.h"
#include "long_run.h"

// The drive of one period: sin(2 pi i / (2n)) for i = 0 .. 2n, the stage of step j with
// offset c at index 2(j + c).
using DriveTable = std::vector<double>;

// One lane's integration: which column it fills, where it is, what it has sampled.
struct LaneTrack {
    int column = -1;  // -1: an idle lane, integrating zeros
    int steps = 1;    // n, the steps of its drive period
    int step = 0;     // j, the step within the period
    long period = 0;  // periods completed
    const double* drive = nullptr;
    PendulumModel model{};  // the lane's own model, for the user's formula
    std::vector<PeriodSample> samples;
};

// The constants of the torques, one per lane, in the order the run's torques use them.
struct LaneTorques {
    Lane gravity{};    // (-m g) R
    Lane b{};          // damping coefficient
    Lane amplitude{};  // R F0
    Lane I{};          // moment of inertia; 1 in an idle lane
    Lane h{};          // step, T0 / n
};

struct LaneBatch {
    LaneTorques torques;
    Lane theta{}, omega{};
    LaneTrack lanes[LaneCount];
    DriveTable ownDrives[LaneCount];  // a sweep of T0: each value's own period
    int active = 0;                   // lanes still integrating
};

// `count` steps of every lane of the batch; the best kernel the processor can run.
void IntegrateLanes(LaneBatch& batch, int kind, int count);
// The kernel compiled for AVX2 and for AVX-512 (x86-64 only).
void IntegrateLanesAvx2(LaneBatch& batch, int kind, int count);
void IntegrateLanesAvx512(LaneBatch& batch, int kind, int count);
