// shell_state.cpp - the shell's one state record: its two menus and four pages.
#include "shell_state.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
ShellState Shell;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Menus and screens empty again, as before InitialiseProgram.
void ResetShell() { Shell = ShellState{}; }
