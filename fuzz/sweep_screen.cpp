// sweep_screen.cpp - fuzzes the sweep screen that B opens: the input's lines are typed over
// its six fields, which the screen must refuse with a reason and the field at fault, or take
// as a sweep that can run. A sweep taken, cut to a few values and periods (the whole of it
// could take hours), runs to its end with every sample finite, its angle in [-pi, pi) and
// no non-finite number in its CSV.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "long_run.h"
#include "platform.h"
#include "shell_state.h"
#include "support/headless.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what) {
    std::fprintf(stderr, "sweep_screen: %s\n", what);
    std::abort();
}

// A fresh headless platform with graphics open, the program's run sinusoidally driven.
static void StartScreen() {
    ResetPlatform();
    ResetToolkit();
    ResetPlot();
    ResetSimulation();
    ResetShell();
    PlatformSettings settings;
    std::string error;
    if (!StartHeadless(settings, error)) Fail(error.c_str());
    StartGraphics();
    PendulumModel model = CurrentModel();
    model.drivingKind = Sinusoidal;
    SetModel(model, ComputeRun(model));
}

// The input's lines over fields 1 to 6, each cut to its field's width and filled out with
// blanks as typing over it leaves it.
static void TypeFields(const std::string& input) {
    size_t start = 0;
    for (int k = 1; k <= SweepFields && start <= input.size(); k++) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::string& field = Shell.SweepScreen.items[k].text;
        const std::string typed = input.substr(start, std::min(end - start, field.size()));
        field = typed + std::string(field.size() - typed.size(), ' ');
        start = end + 1;
    }
}

// The sweep taken, at most three values of at most six periods, to its end.
static void RunSmallSweep(const SweepRequest& taken) {
    SweepRequest small = taken;
    small.count = std::min(small.count, 3);
    small.transient = std::min(small.transient, 3);
    small.plotted = std::min(small.plotted, 3);
    LongRunHandle job = StartSweep(CurrentModel(), small, 2);
    while (!AdvanceLongRun(*job, 100)) {}
    for (int i = 0; i < LongRunColumnCount(*job); i++) {
        const LongRunColumn& column = LongRunColumnAt(*job, i);
        if (column.stoppedInPeriod == 0 && static_cast<int>(column.samples.size()) != small.plotted)
            Fail("a column that did not stop has too few samples");
        for (const PeriodSample& s : column.samples) {
            if (!std::isfinite(s.theta) || !std::isfinite(s.omega)) Fail("a non-finite sample");
            if (!(s.theta >= -M_PI && s.theta < M_PI)) Fail("an angle outside [-pi, pi)");
        }
    }
    const std::string csv = SweepCsvText(*job);
    if (csv.find("nan") != std::string::npos || csv.find("inf") != std::string::npos)
        Fail("a non-finite number in the CSV");
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartScreen();
    MakeSweepScreen(DefaultSweep(CurrentModel()));
    TypeFields(std::string(reinterpret_cast<const char*>(data), size));
    const int refused = AcceptSweepScreen(Shell.SweepScreen);
    if (refused < 0 || refused > SweepFields) Fail("a refusal names no field of the screen");
    if (refused == 0) {
        if (!CheckSweep(CurrentModel(), Shell.Sweep).reason.empty())
            Fail("the screen took a sweep that cannot run");
        RunSmallSweep(Shell.Sweep);
    }
    StopGraphics();
    return 0;
}
