// lane_kernel.h - the steps that integrate a batch of lanes. The kernel is compiled three
// times, for any processor, for AVX2 and for AVX-512 (lane_kernel.cpp, lane_kernel_avx2.cpp,
// lane_kernel_avx512.cpp), with the same bits from each: its functions have internal
// linkage, so that no copy stands in for another.
#pragma once

#include <cmath>

#include "lane_batch.h"

namespace {

// The damping torque of every lane, as DampingTorque computes it for one.
template <int Kind>
inline Lane LaneDamping(const LaneBatch& batch, Lane theta, Lane omega, const Lane& t) {
    const Lane& b = batch.torques.b;
    if constexpr (Kind == Viscous) {
        return (-b) * omega;
    } else if constexpr (Kind == Friction) {
        return Select((LaneMask)(omega > 0), -b, Select((LaneMask)(omega < 0), b, Broadcast(0)));
    } else if constexpr (Kind == Drag) {
        Lane magnitude;
        for (int l = 0; l < LaneCount; l++) magnitude[l] = std::sqrt(omega[l] * omega[l]);
        return ((-b) * omega) * magnitude;
    } else if constexpr (Kind == UserDefined) {
        Lane torque = Broadcast(0);
        for (int l = 0; l < LaneCount; l++)
            if (batch.lanes[l].column >= 0)
                torque[l] = DampingTorque(batch.lanes[l].model, theta[l], omega[l], t[l]);
        return torque;
    } else {
        return Broadcast(0);
    }
}

// domega/dt of every lane: the net torque, (gravity + damping) + drive, over I.
template <int Kind>
inline Lane LaneAcceleration(const LaneBatch& batch, Lane theta, Lane omega, Lane drive,
                             const Lane& t) {
    const LaneTorques& c = batch.torques;
    const Lane gravity = c.gravity * SineLanes(theta);
    const Lane net = (gravity + LaneDamping<Kind>(batch, theta, omega, t)) + c.amplitude * drive;
    return net / c.I;
}

// The stage's time, for the user's formula only: k T0 + (j + c) h.
inline Lane StageTime(const LaneBatch& batch, const long* periods, const int* stepAt,
                      double offset) {
    Lane t = Broadcast(0);
    for (int l = 0; l < LaneCount; l++)
        t[l] =
            periods[l] * batch.lanes[l].model.params.T0 + (stepAt[l] + offset) * batch.torques.h[l];
    return t;
}

// `count` steps of every lane by the run's Runge-Kutta stages; the drive's phase comes
// from each lane's step within its period.
template <int Kind>
void IntegrateSteps(LaneBatch& batch, int count) {
    const double* drive[LaneCount];
    int stride[LaneCount], stepAt[LaneCount];
    long periods[LaneCount];
    for (int l = 0; l < LaneCount; l++) {
        const LaneTrack& lane = batch.lanes[l];
        const bool idle = lane.column < 0;
        drive[l] = idle ? lane.drive : lane.drive + 2 * lane.step;
        stride[l] = idle ? 0 : 2;
        stepAt[l] = lane.step;
        periods[l] = lane.period;
    }
    const Lane h = batch.torques.h;
    Lane theta = batch.theta, omega = batch.omega;
    Lane t0 = Broadcast(0), tMid = Broadcast(0), t1 = Broadcast(0);
    for (int s = 0; s < count; s++) {
        Lane d0, dMid, d1;
        for (int l = 0; l < LaneCount; l++) {
            d0[l] = drive[l][0];
            dMid[l] = drive[l][1];
            d1[l] = drive[l][2];
            drive[l] += stride[l];
        }
        if constexpr (Kind == UserDefined) {
            t0 = StageTime(batch, periods, stepAt, 0);
            tMid = StageTime(batch, periods, stepAt, 0.5);
            t1 = StageTime(batch, periods, stepAt, 1);
            for (int l = 0; l < LaneCount; l++) stepAt[l]++;
        }
        const Lane k1theta = h * omega;
        const Lane k1omega = h * LaneAcceleration<Kind>(batch, theta, omega, d0, t0);
        const Lane theta2 = theta + k1theta / 2, omega2 = omega + k1omega / 2;
        const Lane k2theta = h * omega2;
        const Lane k2omega = h * LaneAcceleration<Kind>(batch, theta2, omega2, dMid, tMid);
        const Lane theta3 = theta + k2theta / 2, omega3 = omega + k2omega / 2;
        const Lane k3theta = h * omega3;
        const Lane k3omega = h * LaneAcceleration<Kind>(batch, theta3, omega3, dMid, tMid);
        const Lane theta4 = theta + k3theta, omega4 = omega + k3omega;
        const Lane k4theta = h * omega4;
        const Lane k4omega = h * LaneAcceleration<Kind>(batch, theta4, omega4, d1, t1);
        theta = theta + k1theta / 6 + k2theta / 3 + k3theta / 3 + k4theta / 6;
        omega = omega + k1omega / 6 + k2omega / 3 + k3omega / 3 + k4omega / 6;
    }
    batch.theta = theta;
    batch.omega = omega;
}

void IntegrateStepsOfKind(LaneBatch& batch, int kind, int count) {
    switch (kind) {
        case Viscous:
            return IntegrateSteps<Viscous>(batch, count);
        case Friction:
            return IntegrateSteps<Friction>(batch, count);
        case Drag:
            return IntegrateSteps<Drag>(batch, count);
        case UserDefined:
            return IntegrateSteps<UserDefined>(batch, count);
        default:
            return IntegrateSteps<0>(batch, count);
    }
}

}  // namespace
