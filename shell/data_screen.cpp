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
enum DataField { FieldMass = 1, FieldLength = 2 };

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

// The parameter each field is copied into, by field number.
constexpr double PendulumParameters::*FieldParameter[DataFieldCount + 1] = {
    nullptr,
    &PendulumParameters::m,  &PendulumParameters::R,  &PendulumParameters::b,
    &PendulumParameters::dt, &PendulumParameters::F0, &PendulumParameters::T0,
    &PendulumParameters::theta0, &PendulumParameters::omega0,
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The present parameters with the fields' values from..to put in, I derived from them.
PendulumParameters WithFields(const double* v, int from, int to) {
    PendulumParameters p = Simulation.params;
    for (int k = from; k <= to; k++) p.*FieldParameter[k] = v[k];
    p.I = (p.m * p.R) * p.R;
    return p;
}

// True when a whole run on these parameters, with the present codes, stays finite.
bool RunSound(const PendulumParameters& p) {
    return TryRun(p, Simulation.dampingKind, Simulation.drivingKind).ok;
}

// True when the user changed field k: its text differs from the one shown at the opening.
// The parameters in effect are no measure, as the first showing offers other values.
bool FieldChanged(const InputScreen& screen, int k) {
    return screen.items[k].text != Shell.DataShownTexts[k];
}

// The first changed field whose new value alone spoils the present run; when only a
// combination does, the first field that changed.
int FieldSpoilingRun(const InputScreen& screen, const double* v) {
    int firstChanged = 0;
    for (int k = 1; k <= DataFieldCount; k++) {
        if (!FieldChanged(screen, k)) continue;
        if (firstChanged == 0) firstChanged = k;
        if (!RunSound(WithFields(v, k, k))) return k;
    }
    return firstChanged != 0 ? firstChanged : FieldMass;
}

// Takes the screen only when every field is a number and the run they give is sound;
// otherwise shows why and returns the field at fault.
int AcceptDataScreen(const InputScreen& screen) {
    double v[DataFieldCount + 1];
    if (int bad = ReadScreenNumbers(screen, DataFieldCount, v)) return bad;
    if (v[FieldMass] == 0) return RefuseField(FieldMass, "Mass m must be a number other than 0");
    if (v[FieldLength] == 0) return RefuseField(FieldLength, "Length R must be a number other than 0");
    const PendulumParameters candidate = WithFields(v, 1, DataFieldCount);
    const RunCheck check = TryRun(candidate, Simulation.dampingKind, Simulation.drivingKind);
    if (!check.ok) return RefuseField(FieldSpoilingRun(screen, v), check.reason);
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
    for (int k = 1; k <= DataFieldCount; k++) Shell.DataShownTexts[k] = Shell.DataScreen.items[k].text;
    EditUntilAccepted(Shell.DataScreen, AcceptDataScreen);
    ShowMessage("");
}
