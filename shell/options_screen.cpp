// options_screen.cpp - the options screen: damping code, driving code and time delay.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "graphs.h"
#include "shell_state.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int OptionsLineCount = 18;
enum OptionsField { FieldDamping = 1, FieldDriving = 2, FieldDelay = 3 };
constexpr int MaxTimeDelay = std::numeric_limits<int16_t>::max();  // a 16-bit number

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
// The last damping code allowed: the user's own needs a formula from --user-damping.
int LastDampingCode() { return UserDampingDefined() ? UserDefined : Drag; }

// "1, 2 or 3": the codes first to last.
std::string CodeList(int first, int last) {
    std::string list = std::to_string(first);
    for (int code = first + 1; code <= last; code++)
        list += (code == last ? " or " : ", ") + std::to_string(code);
    return list;
}

// What the damping field allows, with or without a user formula.
std::string DampingCodeMessage() {
    const std::string allowed = "Damping code must be " + CodeList(Viscous, LastDampingCode());
    if (UserDampingDefined()) return allowed;
    return allowed + " (" + std::to_string(UserDefined) + " with --user-damping)";
}

// Takes the screen only when all three codes are allowed and the run they give is sound;
// otherwise returns the field at fault.
int AcceptOptionsScreen(const InputScreen& screen) {
    double v[OptionsFieldCount + 1];
    if (int bad = ReadScreenNumbers(screen, OptionsFieldCount, v)) return bad;
    OptionValues candidate = CurrentOptions();
    for (int k = 1; k <= OptionsFieldCount; k++) {
        const std::string problem = TakeOptionsField(candidate, k, v[k]);
        if (!problem.empty()) return RefuseField(k, problem);
    }
    // The damping code alone with the present drive tells which of the two codes spoils the run.
    const PendulumModel model = WithCodes(CurrentModel(), candidate);
    const RunCheck check = CheckRun(model);
    if (!check.ok) {
        OptionValues dampingAlone = CurrentOptions();
        dampingAlone.dampingKind = candidate.dampingKind;
        const bool dampingAtFault = !CheckRun(WithCodes(CurrentModel(), dampingAlone)).ok;
        return RefuseField(dampingAtFault ? FieldDamping : FieldDriving, check.reason);
    }
    SetModel(model, check.run);
    SetTimeDelay(candidate.timeDelay);
    return 0;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
OptionValues CurrentOptions() {
    return {Simulation.dampingKind, Simulation.drivingKind, Graphs.timeDelay};
}

PendulumModel WithCodes(PendulumModel model, const OptionValues& options) {
    model.dampingKind = options.dampingKind;
    model.drivingKind = options.drivingKind;
    return model;
}

// The code is the nearest integer to the value, halves to even; it goes into options only
// when allowed, else the reason comes back.
std::string TakeOptionsField(OptionValues& options, int k, double value) {
    const double code = std::nearbyint(value);
    switch (k) {
        case FieldDamping:
            if (!(code >= static_cast<int>(Viscous) && code <= LastDampingCode()))
                return DampingCodeMessage();
            break;
        case FieldDriving:
            if (code != static_cast<int>(Impulsive) && code != static_cast<int>(Sinusoidal))
                return "Driving code must be " + CodeList(Impulsive, Sinusoidal);
            break;
        case FieldDelay:
            if (!(code >= 0 && code <= MaxTimeDelay))
                return "Time delay must be a whole number from 0 to " +
                       std::to_string(MaxTimeDelay);
            break;
        default:
            return "No such field";
    }
    options.*OptionFields[k - 1].value = static_cast<int16_t>(code);
    return "";
}

// Writes the codes current now into the fields; the screen is not rebuilt later.
void MakeOptionsScreen() {
    const OptionValues options = CurrentOptions();
    for (int i = 1; i <= OptionsLineCount; i++) SetScreenLine(i, OptionsLines[i - 1]);
    SetScreenLine(DampingLine, OptionsLines[DampingLine - 1] + NumStr(options.dampingKind, 1, 0));
    SetScreenLine(DrivingLine, OptionsLines[DrivingLine - 1] + NumStr(options.drivingKind, 1, 0));
    SetScreenLine(DelayLine, OptionsLines[DelayLine - 1] + NumStr(options.timeDelay, 1, 0) + "++");
    AddScreenLine(Shell.OptionsScreen, OptionsLineCount);
}

// Esc keeps the three codes and the last run; what was typed stays on the screen for the
// next showing.
void RunOptionsScreen() {
    ClearGraphicsScreen();
    MakeInputPort(0, 1, 0, PortTop);
    ShowMessage("Press <ENTER> to accept data");
    ShowDate();
    EditUntilAccepted(Shell.OptionsScreen, AcceptOptionsScreen);
    ShowMessage("");
}
