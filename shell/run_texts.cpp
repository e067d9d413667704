// run_texts.cpp - the last run's texts for the export: its CSV, and its parameters, codes
// and formula as "name = value unit" lines.
#include <string>

#include "shell_state.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
std::string MotionCsvText() { return RunCsvText(LastRun()); }

// The names are the symbols of the parameters' table and the options' names, which --set
// takes too.
std::string RunParametersText() {
    std::string text;
    for (const RunParameter& p : RunParameters)
        text += ParameterLine(p.symbol, Simulation.params.*p.value, p.unit);
    const OptionValues options = CurrentOptions();
    for (const OptionField& f : OptionFields)
        text += ParameterLine(f.name, options.*f.value, f.unit);
    if (Simulation.dampingKind == UserDefined)
        text += "user-damping = " + UserDampingText() + " N.m\n";
    return text;
}
