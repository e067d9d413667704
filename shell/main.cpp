// main.cpp - the entry point.
#include "shell/shell.h"

int main(int argc, char** argv) { return RunPallorin(argc, argv); }
