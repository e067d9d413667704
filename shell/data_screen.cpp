// data_screen.cpp - the data screen: the eight parameters and initial conditions.
#include <string>

#include "shell_state.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int DataLineCount = 14;
constexpr int FirstDataField = 1;

// The fields of the parameters' table, in its order, each as wide as the table says; "+" is
// a blank position.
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
// The present model with the fields' values from..to put in, I derived from them.
PendulumModel WithFields(const double* v, int from, int to) {
    PendulumModel model = CurrentModel();
    for (int k = from; k <= to; k++) TakeParameter(model.params, *DataFieldParameter(k), v[k]);
    return model;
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
        if (!CheckRun(WithFields(v, k, k)).ok) return k;
    }
    return firstChanged != 0 ? firstChanged : FirstDataField;
}

// A zero mass or length is its own field's fault; a run that leaves the range of numbers
// is laid to the field found by trying the changed fields one by one.
int FieldAtFault(const InputScreen& screen, const RunCheck& check, const double* v) {
    if (check.fault == ZeroParameter) return DataFieldOf(check.zero);
    return FieldSpoilingRun(screen, v);
}

// Takes the screen only when every field is a number and the run they give is sound;
// otherwise shows why and returns the field at fault.
int AcceptDataScreen(const InputScreen& screen) {
    double v[DataFieldCount + 1];
    if (int bad = ReadScreenNumbers(screen, DataFieldCount, v)) return bad;
    const PendulumModel candidate = WithFields(v, 1, DataFieldCount);
    const RunCheck check = CheckRun(candidate);
    if (!check.ok) return RefuseField(FieldAtFault(screen, check, v), check.reason);
    SetModel(candidate, check.run);
    return 0;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The parameter, and I, which is derived from m and R.
void TakeParameter(PendulumParameters& p, const RunParameter& parameter, double value) {
    p.*parameter.value = value;
    p.I = MomentOfInertia(p.m, p.R);
}

int DataFieldOf(const RunParameter* parameter) {
    for (int k = 1; k <= DataFieldCount; k++)
        if (DataFieldParameter(k) == parameter) return k;
    return 0;
}

// Uses the input port that the title and help pages set.
void MakeDataScreen() {
    for (int i = 1; i <= DataLineCount; i++) SetScreenLine(i, DataLines[i - 1]);
    AddScreenLine(Shell.DataScreen, DataLineCount);
}

// Esc keeps every parameter and the last run; what was typed stays on the screen for the
// next showing.
void RunDataScreen() {
    ClearGraphicsScreen();
    MakeInputPort(0, 1, 0, PortTop);
    ShowMessage("Press <ENTER> to accept data");
    ShowDate();
    for (int k = 1; k <= DataFieldCount; k++)
        Shell.DataShownTexts[k] = Shell.DataScreen.items[k].text;
    EditUntilAccepted(Shell.DataScreen, AcceptDataScreen);
    ShowMessage("");
}
