// shell.h - the program: command line, start-up, the main loop and its pages.
#pragma once

// Runs Pallorin with its command line and returns the exit status.
int RunPallorin(int argc, char** argv);
