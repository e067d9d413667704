// data_screen.cpp - the data screen: the eight parameters and initial conditions.
#include <string>

#include "shell/shell_state.h"
#include "simulation/simulation.h"
#include "toolkit/plot/tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int DataLineCount = 14;
enum DataField { FieldMass = 1, FieldLength = 2, FieldTimeStep = 4 };

// Eight five-character number fields; "+" is a blank position.
const char* const DataLines[DataLineCount] = {
    "\"PALLORIN WITH ENERGY DISPLAY\"                  ",
    "",
    "     \"PARAMETERS\"                                         ",
    "            \"Mass of Bob           m  = \" 0.1++ \"kg\"      ",
    "            \"Length of pendulum    R  = \" 1.0++ \"m\"       ",
    "            \"Damping coefficient   b  = \" 0.0++ \"N.s/m\"   ",
    "            \"Time step             dt = \" 0.025 \"sec\"     ",
    "            \"Driving force         F0 = \" 0.00+ \"N\"       ",
    "            \"Driving period        T0 = \" 2.00+ \"s\"       ",
    "",
    "     \"INITIAL CONDITIONS\"                                 ",
    "            \"Angle             theta0 = \" 0.1++ \"rad\"     ",
    "            \"Angular Velocity  omega0 = \" 0++++ \"rad/sec\" ",
    "",
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Takes the screen only when every field is a number and the run they give is sound;
// otherwise returns the field at fault. A run that fails is laid on the time step.
int AcceptDataScreen(const InputScreen& screen) {
    double v[DataFieldCount + 1];
    if (int bad = ReadScreenNumbers(screen, DataFieldCount, v)) return bad;
    PendulumParameters candidate = Simulation.params;
    candidate.m = v[1];
    candidate.R = v[2];
    candidate.b = v[3];
    candidate.dt = v[4];
    candidate.F0 = v[5];
    candidate.T0 = v[6];
    candidate.theta0 = v[7];
    candidate.omega0 = v[8];
    candidate.I = (candidate.m * candidate.R) * candidate.R;
    if (candidate.m == 0) return RefuseField(FieldMass, "Mass m must be a number other than 0");
    if (candidate.R == 0) return RefuseField(FieldLength, "Length R must be a number other than 0");
    const RunCheck check = TryRun(candidate, Simulation.dampingKind, Simulation.drivingKind);
    if (!check.ok) return RefuseField(FieldTimeStep, check.reason);
    Simulation.params = candidate;
    Simulation.params.I = MomentOfInertia();
    return 0;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Uses the input port that the title and help pages set.
void MakeDataScreen() {
    for (int i = 1; i <= DataLineCount; i++) SetScreenLine(i, DataLines[i - 1]);
    AddScreenLine(Shell.DataScreen, DataLineCount);
}

// Esc keeps every parameter; what was typed stays on the screen for the next showing.
void RunDataScreen() {
    ClearGraphicsScreen();
    MakeInputPort(0, 1, 0, PortTop);
    ShowMessage("Press <ENTER> to accept data");
    ShowDate();
    EditUntilAccepted(Shell.DataScreen, AcceptDataScreen);
    ShowMessage("");
}
