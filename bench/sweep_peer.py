#!/usr/bin/env python3
"""The sweep of the bifurcation diagram in NumPy: the peer Pallorin's long run is measured
against (bench/sweep.sh).

Usage: sweep_peer.py time VALUES TRANSIENT PLOTTED
       sweep_peer.py csv VALUES TRANSIENT PLOTTED

All values of F0 (from 8.8 to 14.7) are integrated at once, vectorised over the values, with
the program's formulas: n = max(1, round(T0 / dt)) steps of h = T0 / n per drive period, the
drive's phase from a table of the period, the net torque ((gravity + damping) + drive) / I,
and the classical Runge-Kutta stages summed as the program sums them. `time` prints the
nanoseconds per value and step of the integration; `csv` prints value,k,theta,omega as the
program's sweep CSV does.
"""
import sys
import time

import numpy as np

M, R, B, T0, DT, G = 1.0, 9.8, 48.02, 9.4, 0.047, 9.8
THETA0, OMEGA0 = 0.1, 0.0
FROM, TO = 8.8, 14.7
TWO_PI = 6.283185307179586


def sweep_values(count):
    """from + (to - from) i / (count - 1), the last one `to` itself."""
    values = np.array([FROM + (TO - FROM) * i / (count - 1) for i in range(count)])
    values[-1] = TO
    return values


def integrate(values, transient, plotted):
    """The wrapped samples (periods after the transient, values) of theta and omega."""
    n = max(1, int(np.rint(T0 / DT)))
    h = T0 / n
    drive = np.sin((TWO_PI * np.arange(2 * n + 1)) / (2.0 * n))
    inertia = (M * R) * R
    gravity = (-M * G) * R
    amplitude = R * values
    theta = np.full(values.shape, THETA0)
    omega = np.full(values.shape, OMEGA0)

    def acceleration(th, om, d):
        return ((gravity * np.sin(th) + (-B) * om) + amplitude * d) / inertia

    samples = []
    for k in range(1, transient + plotted + 1):
        for j in range(n):
            d0, d_mid, d1 = drive[2 * j], drive[2 * j + 1], drive[2 * j + 2]
            k1t = h * omega
            k1o = h * acceleration(theta, omega, d0)
            th2, om2 = theta + k1t / 2, omega + k1o / 2
            k2t = h * om2
            k2o = h * acceleration(th2, om2, d_mid)
            th3, om3 = theta + k2t / 2, omega + k2o / 2
            k3t = h * om3
            k3o = h * acceleration(th3, om3, d_mid)
            th4, om4 = theta + k3t, omega + k3o
            k4t = h * om4
            k4o = h * acceleration(th4, om4, d1)
            theta = theta + k1t / 6 + k2t / 3 + k3t / 3 + k4t / 6
            omega = omega + k1o / 6 + k2o / 3 + k3o / 3 + k4o / 6
        if k > transient:
            wrapped = theta - TWO_PI * np.floor((theta + TWO_PI / 2) / TWO_PI)
            samples.append((wrapped, omega.copy()))
    return samples, n


def main():
    mode, count, transient, plotted = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    values = sweep_values(count)
    start = time.perf_counter()
    samples, n = integrate(values, transient, plotted)
    seconds = time.perf_counter() - start
    if mode == "time":
        print("%.3f" % (seconds * 1e9 / (count * n * (transient + plotted))))
        return
    print("value,k,theta,omega")
    for i, value in enumerate(values):
        for p, (theta, omega) in enumerate(samples):
            print("%.17g,%d,%.17g,%.17g" % (value, transient + p + 1, theta[i], omega[i]))


if __name__ == "__main__":
    main()
