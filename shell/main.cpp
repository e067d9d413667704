// main.cpp - the entry point.
#include <cstdlib>

#include "shell.h"

// Ends by exit() rather than by returning: in the web build main has already returned to the
// browser at the program's first wait, and only exit() reports the status to the page.
int main(int argc, char** argv) { std::exit(RunPallorin(argc, argv)); }
