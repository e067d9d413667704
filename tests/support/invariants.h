// invariants.h - what must hold whenever the program waits for the next event: the soak test
// and the whole-program fuzz target check it on every wait pass through SetEventHook.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "graphs.h"
#include "platform.h"
#include "shell_state.h"
#include "simulation.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace invariants {

// The field widths of the data and options screens, taken when each is first seen built:
// fields have a fixed width, so typing, deleting and inserting never change them.
struct Memory {
    std::array<int, MaxScreenItems + 1> dataWidths{};
    std::array<int, MaxScreenItems + 1> optionsWidths{};
    int dataItems = 0;
    int optionsItems = 0;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The menu's highlight is one of its items (menus not built yet have no items). F1 moves
// the highlight on by one while its banner waits for a key and back afterwards, so one past
// the last item is seen at that wait.
inline std::string CheckMenu(const Menu& menu, const char* name) {
    if (menu.count == 0) return "";
    if (menu.count < 1 || menu.count > MaxMenuItems)
        return std::string(name) + " has a bad item count";
    if (menu.current < 1 || menu.current > menu.count + 1)
        return std::string(name) + " current item " + std::to_string(menu.current) +
               " outside 1.." + std::to_string(menu.count);
    return "";
}

// An edited screen keeps its items and their widths, and its header names a real field and key.
inline std::string CheckScreen(const InputScreen& screen, const char* name, int& items,
                               std::array<int, MaxScreenItems + 1>& widths) {
    if (screen.itemCount == 0) return "";
    if (items == 0) {
        items = screen.itemCount;
        for (int k = 1; k <= items; ++k) widths[k] = static_cast<int>(screen.items[k].text.size());
    }
    if (screen.itemCount != items) return std::string(name) + " changed its item count";
    for (int k = 1; k <= items; ++k)
        if (static_cast<int>(screen.items[k].text.size()) != widths[k])
            return std::string(name) + " field " + std::to_string(k) + " changed its width to " +
                   std::to_string(screen.items[k].text.size());
    if (screen.lastField < 0 || screen.lastField > items)
        return std::string(name) + " last field out of range";
    if (screen.lastField > 0 && screen.items[screen.lastField].kind == Label)
        return std::string(name) + " last field is a label";
    static const char* const keys[] = {" ",   "return", "escape", "F1",   "F2", "F3",
                                       "F4",  "F5",     "F6",     "F7",   "F8", "F9",
                                       "F10", "PgUp",   "PgDn",   "Home", "End"};
    for (const char* key : keys)
        if (screen.endKey == key) return "";
    return std::string(name) + " ended by an unknown key '" + screen.endKey + "'";
}

// Every point of the last run, and every parameter, is a finite number, and the codes are
// ones the screens accept.
inline std::string CheckSimulation() {
    const MotionSeries& s = Simulation.series;
    const CurveArray* curves[] = {&s.t, &s.theta, &s.omega, &s.angularMomentum, &s.PE, &s.KE, &s.E};
    for (const CurveArray* c : curves)
        for (int i = 1; i <= PointsPerRun; ++i)
            if (!std::isfinite((*c)[i]))
                return "a series holds a number that is not finite at point " + std::to_string(i);
    const PendulumParameters& p = Simulation.params;
    for (double v : {p.m, p.R, p.b, p.dt, p.F0, p.T0, p.theta0, p.omega0, p.I})
        if (!std::isfinite(v)) return "a parameter is not finite";
    if (p.I == 0) return "the moment of inertia is 0";
    if (Simulation.dampingKind < 1 || Simulation.dampingKind > 4)
        return "damping code out of range";
    if (Simulation.dampingKind == 4 && !UserDampingDefined())
        return "damping code 4 without a formula";
    if (Simulation.drivingKind < 1 || Simulation.drivingKind > 2)
        return "driving code out of range";
    if (Graphs.timeDelay < 0) return "negative time delay";
    if (Graphs.page != TimePage && Graphs.page != PhasePage) return "graph page out of range";
    return "";
}

// The key buffer answers consistently, and the pointer is shown at most once.
inline std::string CheckConsole() {
    const int next = PeekKeyCode();
    if (next < -1 || next > 255)
        return "the next key code " + std::to_string(next) + " is not a byte";
    if (KeyWaiting() != (next != -1)) return "KeyWaiting and PeekKeyCode disagree";
    const int shown = MouseShowCount();
    if (shown < 0 || shown > 1)
        return "pointer show count " + std::to_string(shown) + " outside 0..1";
    return "";
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The first invariant that does not hold, or an empty text when all hold.
inline std::string Check(Memory& memory) {
    std::string fault = CheckSimulation();
    if (fault.empty()) fault = CheckMenu(Shell.MainMenu, "main menu");
    if (fault.empty()) fault = CheckMenu(Shell.GraphMenu, "graph menu");
    if (fault.empty())
        fault = CheckScreen(Shell.DataScreen, "data screen", memory.dataItems, memory.dataWidths);
    if (fault.empty())
        fault = CheckScreen(Shell.OptionsScreen, "options screen", memory.optionsItems,
                            memory.optionsWidths);
    if (fault.empty()) fault = CheckConsole();
    if (fault.empty() && !(std::isfinite(Graphs.ReadoutX) && std::isfinite(Graphs.ReadoutY)))
        fault = "the read-out holds a number that is not finite";
    return fault;
}

}  // namespace invariants
