// run_texts.cpp - the last run's texts for the export: its CSV, and its parameters, codes
// and formula as "name = value unit" lines.
#include <string>

#include "graphs.h"
#include "shell_state.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
std::string MotionCsvText() { return RunCsvText(LastRun()); }

// The names are the symbols of the parameters' table and the options' names, which --set
// takes too; the codes are the model's, the delay the one in effect.
static std::string ParametersText(const PendulumModel& model) {
    std::string text;
    for (const RunParameter& p : RunParameters)
        text += ParameterLine(p.symbol, model.params.*p.value, p.unit);
    OptionValues options = CurrentOptions();
    options.dampingKind = static_cast<int16_t>(model.dampingKind);
    options.drivingKind = static_cast<int16_t>(model.drivingKind);
    for (const OptionField& f : OptionFields)
        text += ParameterLine(f.name, options.*f.value, f.unit);
    if (model.dampingKind == UserDefined) text += "user-damping = " + UserDampingText() + " N.m\n";
    return text;
}

std::string RunParametersText() { return ParametersText(CurrentModel()); }

// The colour too, so that the text names the curves it goes with.
std::string KeptRunParametersText(const KeptRun& kept) {
    return ParametersText(kept.model) + "colour = " + kept.colourName + "\n";
}
