// main.cpp - the entry point.
#include "shell.h"

int main(int argc, char** argv) { return RunPallorin(argc, argv); }
