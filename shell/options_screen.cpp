// options_screen.cpp - the options screen: damping code, driving code and time delay.
#include <cmath>
#include <string>

#include "shell_state.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int OptionsLineCount = 18;
enum OptionsField { FieldDamping = 1, FieldDriving = 2, FieldDelay = 3 };
constexpr double MaxTimeDelay = 32767;

// Lines 9, 14 and 18 get the current codes appended when the screen is built.
const char* const OptionsLines[OptionsLineCount] = {
    "\"PALLORIN WITH ENERGY DISPLAY: OPTIONS\"",
    "",
    "",
    "\"A.  You may vary the nature of the damping Torque to one of these:\"",
    "\"           1.  Viscous (-b.omega)\"",
    "\"           2.  Friction (-b)\"",
    "\"           3.  Drag (-b.omega|omega|)\"",
    "\"           4.  User defined\"",
    "\"    Enter the code for the one you want\"",
    "",
    "\"B.  You may vary the nature of the driving Torque to one of these:\"",
    "\"           1.  Impulsive\"",
    "\"           2.  Sinusoidal\"",
    "\"    Enter the code for the one you want\"",
    "",
    "\"C.  You may vary the speed at which the graphs are plotted.\"",
    "    \"Enter a positive integer (the units are arbitrary).\"",
    "            \"Time delay =\"",
};
constexpr int DampingLine = 9, DrivingLine = 14, DelayLine = 18;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The code is a whole number already; 4 needs a formula from --user-damping.
bool DampingCodeAllowed(double code) {
    const double last = UserDampingDefined() ? 4 : 3;
    return code >= 1 && code <= last;
}

// What the damping field allows, with or without a user formula.
std::string DampingCodeMessage() {
    return UserDampingDefined() ? "Damping code must be 1, 2, 3 or 4"
                                : "Damping code must be 1, 2 or 3 (4 with --user-damping)";
}

// Takes the screen only when all three codes are allowed and the run they give is sound;
// otherwise returns the field at fault.
int AcceptOptionsScreen(const InputScreen& screen) {
    double v[OptionsFieldCount + 1];
    if (int bad = ReadScreenNumbers(screen, OptionsFieldCount, v)) return bad;
    SimulationSettings candidate = Simulation;
    for (int k = 1; k <= OptionsFieldCount; k++) {
        const std::string problem = TakeOptionsField(candidate, k, v[k]);
        if (!problem.empty()) return RefuseField(k, problem);
    }
    // The damping code alone with the present drive tells which of the two codes spoils the run.
    const RunCheck check = TryMotion(candidate.dampingKind, candidate.drivingKind);
    if (!check.ok) {
        const bool dampingAtFault = !TryMotion(candidate.dampingKind, Simulation.drivingKind).ok;
        return RefuseField(dampingAtFault ? FieldDamping : FieldDriving, check.reason);
    }
    Simulation.dampingKind = candidate.dampingKind;
    Simulation.drivingKind = candidate.drivingKind;
    Simulation.timeDelay = candidate.timeDelay;
    return 0;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The code is the nearest integer to the value, halves to even; it goes into settings only
// when allowed, else the reason comes back.
std::string TakeOptionsField(SimulationSettings& settings, int k, double value) {
    const double code = std::nearbyint(value);
    switch (k) {
        case FieldDamping:
            if (!DampingCodeAllowed(code)) return DampingCodeMessage();
            settings.dampingKind = static_cast<int16_t>(code);
            return "";
        case FieldDriving:
            if (code != 1 && code != 2) return "Driving code must be 1 or 2";
            settings.drivingKind = static_cast<int16_t>(code);
            return "";
        case FieldDelay:
            if (!(code >= 0 && code <= MaxTimeDelay))
                return "Time delay must be a whole number from 0 to 32767";
            settings.timeDelay = static_cast<int16_t>(code);
            return "";
        default:
            return "No such field";
    }
}

// Writes the codes current now into the fields; the screen is not rebuilt later.
void MakeOptionsScreen() {
    for (int i = 1; i <= OptionsLineCount; i++) SetScreenLine(i, OptionsLines[i - 1]);
    SetScreenLine(DampingLine,
                  OptionsLines[DampingLine - 1] + NumStr(Simulation.dampingKind, 1, 0));
    SetScreenLine(DrivingLine,
                  OptionsLines[DrivingLine - 1] + NumStr(Simulation.drivingKind, 1, 0));
    SetScreenLine(DelayLine,
                  OptionsLines[DelayLine - 1] + NumStr(Simulation.timeDelay, 1, 0) + "++");
    AddScreenLine(Shell.OptionsScreen, OptionsLineCount);
}

// Esc keeps the three codes; what was typed stays on the screen for the next showing.
void RunOptionsScreen() {
    ClearGraphicsScreen();
    MakeInputPort(0, 1, 0, PortTop);
    ShowMessage("Press <ENTER> to accept data");
    ShowDate();
    EditUntilAccepted(Shell.OptionsScreen, AcceptOptionsScreen);
    ShowMessage("");
}
