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

    // A complete run of the current parameters and codes, I derived from m and R, made the
    // last run.
    static void Run() {
        PendulumModel model = CurrentModel();
        model.params.I = MomentOfInertia(model.params.m, model.params.R);
        SetModel(model, ComputeRun(model));
    }
};
