// mouse.cpp - the toolkit's thin layer over the PC mouse driver: presence, pointer
// visibility, position and buttons. Every routine is safe to call without a mouse.
#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
enum MouseFunction : int { MouseReset = 0, MouseShow = 1, MouseHide = 2, MouseRead = 3 };

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Calls one driver function with only AX filled in.
static MouseRegisters CallMouse(int function) {
    MouseRegisters regs{function, 0, 0, 0};
    MouseDriver(regs);
    return regs;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Resets the driver; a non-zero AX means one is installed. The pointer is hidden afterwards.
bool InitMouse() {
    Tavolin.MousePresent = CallMouse(MouseReset).ax != 0;
    return Tavolin.MousePresent;
}

// The driver counts shows against hides, so every show is paired with a hide.
void ShowMouse() {
    if (Tavolin.MousePresent) CallMouse(MouseShow);
}

// Hides the pointer before drawing under it, and when a wait ends.
void HideMouse() {
    if (Tavolin.MousePresent) CallMouse(MouseHide);
}

// Pointer position in screen pixels and the button bits; untouched without a mouse.
void ReadMouse(int& x, int& y, int& buttons) {
    if (!Tavolin.MousePresent) return;
    MouseRegisters regs = CallMouse(MouseRead);
    x = regs.cx;
    y = regs.dx;
    buttons = regs.bx;
}

// A click is a press seen by one reading and a release seen by a later one, at the
// position of the release; which button does not matter.
bool PollClick(bool& held, int& x, int& y) {
    if (!Tavolin.MousePresent) return false;
    int buttons = 0;
    ReadMouse(x, y, buttons);
    if (buttons != 0) {
        held = true;
        return false;
    }
    if (!held) return false;
    held = false;
    return true;
}
