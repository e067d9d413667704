// run_fixture.h - the simulation at its start-up values, with a complete run on demand.
#pragma once

#include <gtest/gtest.h>

#include "simulation.h"

class SimulationRun : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        SetDefaultParameters();
    }
    void TearDown() override { ResetSimulation(); }

    // A complete run on the current parameters, I derived from m and R.
    static void Run() {
        Simulation.params.I = MomentOfInertia();
        ComputeFirstPoint();
        ComputeMotion();
    }
};
